/*
 * Keeps boolean settings in memory and mirrors them to a small text file. Construction picks a
 * path and parses the file into m_values; from then on getBool() and setBool() touch only that
 * map, and setBool() raises m_dirty when something really changed. flush() is the one way back to
 * disk: it does nothing while m_dirty is false, and clears the flag only after writeFile() has
 * replaced the file. Parsing and setting share one key check, so what is stored can be written and
 * read back unchanged.
 */
#include "engine/platform/desktop/FileSettingsStore.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Parsing compares against these exact spellings and writing emits them, so "True", "1" or "true "
// with a trailing space is malformed.
constexpr std::string_view kTrue = "true";
constexpr std::string_view kFalse = "false";
// The file holds a few flags: anything larger is not ours, and is not read past this.
constexpr std::size_t kMaxFileBytes = 64 * 1024;
// Malformed lines logged one by one; the rest are only counted.
constexpr int kLoggedMalformedLines = 5;

// The cast matters where char is signed: the UTF-8 byte 0xC3 would be negative there and pass as
// below 0x20, so accented keys would be refused. As unsigned it is 195 and is accepted.
bool isControl(char c) noexcept {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

// Closes a POSIX descriptor; the owner may close it earlier through release().
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) noexcept : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Two owners of one descriptor would close the same number twice, and the second close could
    // hit a file opened in between.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    [[nodiscard]] int get() const noexcept { return m_fd; }
    // Closes now and reports whether the close (which may flush) succeeded.
    bool close() noexcept { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    // Negative means nothing to close: either the open failed or close() has already run, so the
    // destructor leaves it alone.
    int m_fd;
};

// write() may take only part of the text, so the loop goes on from the first unwritten byte. A
// call interrupted by a signal is repeated; any other error returns false with errno still set for
// the caller's log line. Empty text succeeds without a write.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

} // namespace

// An empty result means that neither variable gave a usable folder; the constructor then skips
// load() and flush() refuses to save.
std::filesystem::path FileSettingsStore::defaultPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // XDG: a relative value is invalid and must be ignored.
    if (xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "mendova" / "settings.ini";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return std::filesystem::path(home) / ".config" / "mendova" / "settings.ini";
    return {};
}

bool FileSettingsStore::isValidKey(std::string_view key) noexcept {
    // The empty test must come first, as front() and back() need at least one character. A key
    // starting with '#' would be read back as a comment.
    if (key.empty() || key.front() == '#' || key.front() == ' ' || key.back() == ' ')
        return false;
    for (const char c : key) {
        // load() splits at the first '=' and at line ends, so a key holding either would come back
        // as something else.
        if (c == '=' || isControl(c))
            return false;
    }
    return true;
}

FileSettingsStore::FileSettingsStore() : FileSettingsStore(defaultPath()) {}

// With an empty path the store still works as plain memory for this run.
FileSettingsStore::FileSettingsStore(std::filesystem::path file) : m_path(std::move(file)) {
    if (m_path.empty())
        logLine("settings: no configuration folder ($XDG_CONFIG_HOME and $HOME unset)");
    else
        load();
}

void FileSettingsStore::load() {
    // Non-blocking, so that a FIFO at the path cannot hold up the start.
    FileDescriptor file(::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        if (errno != ENOENT) // no file yet is the first run
            logf("settings: cannot read %s: %s", m_path.c_str(), std::strerror(errno));
        return;
    }
    // Asks about the opened descriptor, not the path, so the answer is for the very file read
    // below even if the path is replaced meanwhile.
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        logf("settings: %s is not a regular file; not read", m_path.c_str());
        return;
    }
    // The one extra byte tells a full file from an oversized one: 65536 bytes are accepted whole,
    // while reading 65537 shows that there is more than the limit.
    std::string text(kMaxFileBytes + 1, '\0');
    std::size_t size = 0;
    while (size < text.size()) {
        const ssize_t got = ::read(file.get(), text.data() + size, text.size() - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        size += static_cast<std::size_t>(got);
    }
    text.resize(size);
    if (size > kMaxFileBytes) {
        logf("settings: %s is larger than %zu bytes; only its first lines are read", m_path.c_str(),
             kMaxFileBytes);
        text.resize(text.rfind('\n', kMaxFileBytes) + 1); // whole lines only (npos + 1 is 0)
    }

    int number = 0;
    int malformed = 0;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back(); // tolerate a file edited on Windows
        if (line.empty() || line.front() == '#')
            continue;
        // Splits at the first '=': "a=b=true" gives the key "a" and the value "b=true", which is
        // neither true nor false, so the line is skipped.
        const std::size_t equals = line.find('=');
        const std::string_view key = std::string_view(line).substr(0, equals);
        const std::string_view value = equals == std::string::npos
                                           ? std::string_view()
                                           : std::string_view(line).substr(equals + 1);
        if (equals == std::string::npos || !isValidKey(key) ||
            (value != kTrue && value != kFalse)) {
            if (++malformed <= kLoggedMalformedLines)
                logf("settings: %s:%d: skipped malformed line", m_path.c_str(), number);
            continue;
        }
        // A key that appears twice keeps its last value. m_dirty stays false, since the values
        // come from the file.
        m_values[std::string(key)] = value == kTrue;
    }
    if (malformed > kLoggedMalformedLines)
        logf("settings: %s: %d malformed lines skipped in all", m_path.c_str(), malformed);
}

void FileSettingsStore::setBool(const std::string& key, bool value) {
    if (!isValidKey(key)) {
        logf("settings: rejected key \"%s\" (empty, '=', control character or edge space)",
             key.c_str());
        return;
    }
    // try_emplace leaves an existing value alone, so the old one can be compared. A new key marks
    // the store dirty even when its value is false, because getBool() tells a stored false from an
    // absent key.
    const auto [it, inserted] = m_values.try_emplace(key, value);
    if (!inserted && it->second == value)
        return;
    it->second = value;
    m_dirty = true;
}

std::optional<bool> FileSettingsStore::getBool(const std::string& key) const {
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

bool FileSettingsStore::flush() {
    if (!m_dirty)
        return true;
    if (m_path.empty()) {
        logLine("settings: cannot save: no configuration folder");
        return false;
    }
    if (!writeFile())
        return false;
    // Reached only after the file was replaced; after a failure the flag stays set and the next
    // flush() tries again.
    m_dirty = false;
    return true;
}

// Rebuilds the whole file from m_values in key order, so comments and skipped lines of the old
// file are not carried over. It changes no member: flush() decides what the result means for
// m_dirty.
bool FileSettingsStore::writeFile() const {
    const std::filesystem::path folder = m_path.parent_path();
    std::error_code error;
    if (!folder.empty())
        std::filesystem::create_directories(folder, error);
    // The error code is tested, not the return value, because create_directories() also returns
    // false when the folder already exists.
    if (error) {
        logf("settings: cannot create %s: %s", folder.c_str(), error.message().c_str());
        return false;
    }

    std::string text;
    for (const auto& [key, value] : m_values) {
        text += key;
        text += '=';
        text += value ? kTrue : kFalse;
        text += '\n';
    }

    // mkstemp wants a writable, NUL-terminated template.
    const std::string pattern = m_path.string() + ".tmp-XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    // mkstemp replaces the X's inside temp with the name it created, so temp.data() is the real
    // file name for the rename and unlink below.
    FileDescriptor fd(::mkstemp(temp.data()));
    if (fd.get() < 0) {
        logf("settings: cannot write in %s: %s", folder.c_str(), std::strerror(errno));
        return false;
    }
    // The data must be on disk before the rename; otherwise a crash could leave the final name
    // pointing at an incomplete file.
    const bool written = writeAll(fd.get(), text) && ::fsync(fd.get()) == 0;
    // Saved at once, as the close below may overwrite errno before the failure is logged.
    const int writeErrno = errno;
    // The close stands first so that it runs on every path, and the rename last so that it runs
    // only when writing and closing both succeeded. Until then the old file is untouched.
    if (!fd.close() || !written || std::rename(temp.data(), m_path.c_str()) != 0) {
        logf("settings: cannot save %s: %s", m_path.c_str(),
             std::strerror(written ? errno : writeErrno));
        ::unlink(temp.data());
        return false;
    }
    // Makes the rename itself durable; failing here loses nothing already written.
    const FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (dir.get() >= 0)
        ::fsync(dir.get());
    return true;
}

} // namespace engine
