#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class HttpRequest;

class HttpResponse : public Ref {
public:
    HttpResponse(HttpRequest* request) : m_request(request) {}
    [[nodiscard]] HttpRequest* request() const noexcept { return m_request.get(); }
    [[nodiscard]] long responseCode() const noexcept { return m_code; }
    [[nodiscard]] bool succeeded() const noexcept { return m_succeeded; }
    [[nodiscard]] const std::vector<char>& body() const noexcept { return m_body; }
    [[nodiscard]] const std::string& errorBuffer() const noexcept { return m_error; }

    void setResponseCode(long code) { m_code = code; }
    void setSucceeded(bool ok) { m_succeeded = ok; }
    void setBody(std::vector<char> body) { m_body = std::move(body); }
    void setErrorBuffer(std::string error) { m_error = std::move(error); }

private:
    RefPtr<HttpRequest> m_request;
    long m_code = 0;
    bool m_succeeded = false;
    std::vector<char> m_body;
    std::string m_error;
};

// One request. The target is retained by the request until its callback has run, so a node
// that asked may leave the scene and still be called back safely.
class HttpRequest : public Ref {
public:
    enum class Type { Get, Post };
    using Callback = std::function<void(Ref* sender, HttpResponse* response)>;

    static HttpRequest* create() { return makeAutoreleased<HttpRequest>(); }

    void setRequestType(Type type) { m_type = type; }
    void setUrl(std::string url) { m_url = std::move(url); }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    void setResponseCallback(Ref* target, Callback callback) {
        m_target = target;
        m_callback = std::move(callback);
    }

    [[nodiscard]] Type requestType() const noexcept { return m_type; }
    [[nodiscard]] const std::string& url() const noexcept { return m_url; }
    [[nodiscard]] const std::string& tag() const noexcept { return m_tag; }
    [[nodiscard]] Ref* target() const noexcept { return m_target.get(); }
    [[nodiscard]] const Callback& callback() const noexcept { return m_callback; }
    // Drops the target and callback once delivered.
    void clearCallback() {
        m_callback = nullptr;
        m_target.reset();
    }

private:
    Type m_type = Type::Get;
    std::string m_url;
    std::string m_tag;
    RefPtr<Ref> m_target;
    Callback m_callback;
};

// Performs requests off the main thread; completions are delivered by deliverCompleted(),
// which the director calls on the main thread during its step.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Takes a reference to the request; the caller may drop its own.
    virtual void send(HttpRequest* request) = 0;
    // Runs the callbacks of finished requests (main thread).
    virtual void deliverCompleted() = 0;
    // Stops workers; pending requests are abandoned without callbacks.
    virtual void shutdown() = 0;
};

} // namespace engine
