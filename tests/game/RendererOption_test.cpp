/*
 * Feeds small command lines to the option parser and checks which renderer comes out, or that the
 * parser refuses and says why.
 */
#include "Options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

std::optional<mendova::Options> parse(std::vector<std::string> args, std::string& error) {
    // The program name goes in before any pointer is taken, since inserting may move the strings.
    // The vector is a copy, so the parser gets writable text.
    args.insert(args.begin(), "mendova");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    return mendova::parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(RendererOption, TheWindowDrawsWithGlesUnlessSoftwareIsChosen) {
    struct Case {
        std::vector<std::string> args;
        const char* renderer; // null: refused
    };
    const Case cases[] = {
        {{}, "gles2"},
        {{"--renderer", "gles2"}, "gles2"},
        {{"--renderer", "software"}, "software"},
        {{"--renderer", "vulkan"}, nullptr},
        {{"--renderer"}, nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto options = parse(c.args, error);
        // back() needs a non-empty vector, hence the separate label for the case without
        // arguments.
        const std::string name = c.args.empty() ? "(none)" : c.args.back();
        if (!c.renderer) {
            EXPECT_FALSE(options.has_value()) << name;
            // A refusal must also name the option at fault in its message.
            EXPECT_NE(error.find("--renderer"), std::string::npos) << name << ": " << error;
            continue;
        }
        ASSERT_TRUE(options.has_value()) << name << ": " << error;
        EXPECT_EQ(options->renderer, c.renderer) << name;
    }
}

} // namespace
