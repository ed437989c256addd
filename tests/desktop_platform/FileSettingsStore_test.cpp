// FileSettingsStore in a fresh temporary folder per test.

#include "support/EngineFixture.h"

#include "engine/platform/desktop/FileSettingsStore.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::FileSettingsStore;

// Binary mode keeps the exact bytes, so a stray carriage return would show in a comparison. A file
// that cannot be opened reads as an empty string, just like an empty one.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the text has left its buffer before a store opens the file.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The order of directory_iterator is unspecified, so a caller that expects more than one name has
// to sort the result.
std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Sets an environment variable for its lifetime (nullptr unsets it), then restores it.
class ScopedEnv {
public:
    // The old value is copied before the change because setenv and unsetenv may invalidate the
    // pointer that getenv returned.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        // An unset variable and one set to an empty string both leave m_old empty; this flag tells
        // them apart, so the destructor knows whether to set or unset.
        m_had = std::getenv(name) != nullptr;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_had)
            ::setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name, m_old;
    bool m_had = false;
};

class FileSettingsStoreTest : public testing_support::EngineTest {
protected:
    // mkdtemp fills in the XXXXXX in place, hence the writable buffer. If it fails, m_root stays
    // empty, and the tests that create files stop at their first assertion instead of writing
    // relative to the working directory.
    FileSettingsStoreTest() {
        std::string pattern = (fs::temp_directory_path() / "mendova-settings-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_root = pattern;
    }
    // With an error_code, remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    ~FileSettingsStoreTest() override {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    fs::path m_root;
};

TEST_F(FileSettingsStoreTest, RoundTripsThroughAFolderItCreates) {
    ASSERT_FALSE(m_root.empty());
    // Neither config nor mendova exists yet, so flush has to create both levels.
    const fs::path file = m_root / "config" / "mendova" / "settings.ini";
    {
        FileSettingsStore store(file);
        // A key that was never stored gives no value, which callers can tell from a stored false.
        EXPECT_FALSE(store.getBool("sound").has_value());
        // The keys are set in the reverse of the order expected in the file, so the comparison
        // below also fixes the order by key.
        store.setBool("sound", false);
        store.setBool("help.seen", true);
        EXPECT_EQ(store.getBool("sound"), false);
        ASSERT_TRUE(store.flush());
    }
    EXPECT_EQ(readFile(file), "help.seen=true\nsound=false\n");
    {
        FileSettingsStore store(file);
        EXPECT_EQ(store.getBool("sound"), false);
        EXPECT_EQ(store.getBool("help.seen"), true);
        // Changing one loaded value must not drop the other: help.seen is not set again, yet has
        // to survive the second flush.
        store.setBool("sound", true);
        ASSERT_TRUE(store.flush());
    }
    const FileSettingsStore reread(file);
    EXPECT_EQ(reread.getBool("sound"), true);
    EXPECT_EQ(reread.getBool("help.seen"), true);
    // The log covers the whole test, so starting without a file counts as normal and is not
    // reported.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileSettingsStoreTest, ReplacesTheFileWithoutLeavingATemporary) {
    ASSERT_FALSE(m_root.empty());
    const fs::path file = m_root / "settings.ini";
    writeFile(file, "old=true\n");
    FileSettingsStore store(file);
    store.setBool("old", false);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(file), "old=false\n");
    // Listing the whole folder catches a leftover temporary whatever its name is.
    EXPECT_EQ(entries(m_root), std::vector<std::string>{"settings.ini"});
    EXPECT_TRUE(store.flush()) << "nothing pending";
}

// When the file cannot be written, flush fails, logs, leaves no temporary and keeps the
// values (still readable and pending).
TEST_F(FileSettingsStoreTest, FlushFailsAndLogsWhenItCannotWrite) {
    ASSERT_FALSE(m_root.empty());
    // Two different obstacles: under not-a-folder the parent cannot be created because a regular
    // file has that name, while at settings.ini the target itself is a directory.
    writeFile(m_root / "not-a-folder", "");
    fs::create_directory(m_root / "settings.ini"); // a folder where the file should go
    for (const fs::path& file :
         {m_root / "not-a-folder" / "settings.ini", m_root / "settings.ini"}) {
        SCOPED_TRACE(file.string());
        // Without this, the message logged for the first path would satisfy the check for the
        // second.
        log.clear();
        FileSettingsStore store(file);
        store.setBool("sound", true);
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(log.contains("settings: cannot")) << ::testing::PrintToString(log.lines());
        EXPECT_EQ(store.getBool("sound"), true);
        // A flush with nothing pending returns true, so a second false shows that the failed one
        // did not drop the change.
        EXPECT_FALSE(store.flush()) << "still pending";
    }
    std::vector<std::string> left = entries(m_root);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"not-a-folder", "settings.ini"}));
    // The listing above does not look inside the folder, where a temporary could also have been
    // left.
    EXPECT_TRUE(fs::is_empty(m_root / "settings.ini"));
}

TEST_F(FileSettingsStoreTest, SkipsMalformedLinesWithALogLine) {
    ASSERT_FALSE(m_root.empty());
    const fs::path file = m_root / "settings.ini";
    writeFile(file, "# written by hand\n"
                    "sound=true\n"
                    "\n"
                    "no equals sign\n"
                    "music=maybe\n"
                    "=true\n"
                    "spaced = false\n"
                    "help=false\r\n");
    const FileSettingsStore store(file);
    EXPECT_EQ(store.getBool("sound"), true);
    EXPECT_EQ(store.getBool("help"), false);
    EXPECT_FALSE(store.getBool("music").has_value());
    // The key is asked for with its trailing space, which is what a plain split at the equals sign
    // would have stored.
    EXPECT_FALSE(store.getBool("spaced ").has_value());
    EXPECT_EQ(log.count("skipped malformed line"), 4u);
    // Numbering starts at 1 and includes comments and blank lines: comment 1, sound 2, blank 3, so
    // the line without an equals sign is 4.
    EXPECT_TRUE(log.contains("settings.ini:4:"));
}

// Only a regular file is read: a FIFO at the path would block the start, a link to a device
// would be read until memory runs out. The store starts empty, says so, and still saves.
TEST_F(FileSettingsStoreTest, ReadsOnlyARegularFile) {
    ASSERT_FALSE(m_root.empty());
    const fs::path fifo = m_root / "fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path zero = m_root / "zero.ini";
    fs::create_symlink("/dev/zero", zero);
    for (const fs::path& file : {fifo, zero}) {
        SCOPED_TRACE(file.string());
        log.clear();
        // The store is opened on another thread so that this one can time the wait.
        auto opened = std::async(std::launch::async, [&file] { return FileSettingsStore(file); });
        // A hang detector: a blocked open never ends, so release it to let the test report.
        if (opened.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
            std::ofstream(file) << "";
        FileSettingsStore store = opened.get();
        EXPECT_TRUE(log.contains("is not a regular file")) << ::testing::PrintToString(log.lines());
        EXPECT_FALSE(store.getBool("isAdColonyAdAvailable").has_value());
        store.setBool("isAdColonyAdAvailable", true);
        EXPECT_TRUE(store.flush());
        // Reading the text back at this path shows that saving put a regular file there in place
        // of the FIFO or link; a write through the link would have gone to the device.
        EXPECT_EQ(readFile(file), "isAdColonyAdAvailable=true\n");
    }
    // A link to a regular file is followed.
    writeFile(m_root / "real.ini", "sound=true\n");
    fs::create_symlink(m_root / "real.ini", m_root / "link.ini");
    log.clear();
    EXPECT_EQ(FileSettingsStore(m_root / "link.ini").getBool("sound"), true);
    EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
}

// A large malformed file: only its first 64 KiB are read and a few bad lines are logged, then
// one line with their count.
TEST_F(FileSettingsStoreTest, ReadsAtMost64KiBAndLogsAFewBadLines) {
    ASSERT_FALSE(m_root.empty());
    const fs::path file = m_root / "settings.ini";
    std::string text = "sound=true\n";
    const std::string junk = "this line is not a setting at all\n"; // 34 bytes
    while (text.size() < 4 * 1024 * 1024)
        text += junk;
    text += "late=true\n"; // past the first 64 KiB
    writeFile(file, text);
    const FileSettingsStore store(file);
    EXPECT_EQ(store.getBool("sound"), true);
    EXPECT_FALSE(store.getBool("late").has_value());
    // Five malformed lines, the size message and the final count make seven, which fits the limit.
    EXPECT_LE(log.lines().size(), 8u) << ::testing::PrintToString(log.lines());
    EXPECT_EQ(log.count("skipped malformed line"), 5u);
    EXPECT_TRUE(log.contains("larger than 65536 bytes"));
    // The first line takes 11 bytes, so 65536 - 11 = 65525 bytes of junk are read. Divided by 34
    // that is 1927 whole lines; the 7 bytes left over are a cut line and are not counted.
    const std::string count = std::to_string((64 * 1024 - 11) / junk.size()) + " malformed lines";
    EXPECT_TRUE(log.contains(count)) << count << ::testing::PrintToString(log.lines());
}

// Keys that could not be read back as written are refused; the file stays well formed.
TEST_F(FileSettingsStoreTest, RejectsKeysThatWouldCorruptTheFile) {
    ASSERT_FALSE(m_root.empty());
    const fs::path file = m_root / "settings.ini";
    FileSettingsStore store(file);
    store.setBool("fine", true);
    // Each key would read back differently: an equals sign moves the split, a line break ends the
    // line, a hash starts a comment, and spaces at the ends make the line malformed. The explicit
    // length 8 keeps the text after the NUL, where the constructor would otherwise stop.
    const std::vector<std::string> bad{
        "",         "a=b",   "two\nlines", "cr\r",
        "#comment", " lead", "trail ",     std::string("nul\0byte", 8)};
    for (const std::string& key : bad) {
        SCOPED_TRACE(::testing::PrintToString(key));
        log.clear();
        store.setBool(key, false);
        EXPECT_EQ(log.count("rejected key"), 1u);
        EXPECT_FALSE(store.getBool(key).has_value());
    }
    ASSERT_TRUE(store.flush());
    // The valid key set before the rejected ones is still saved, and nothing of the others reaches
    // the file.
    EXPECT_EQ(readFile(file), "fine=true\n");
}

TEST_F(FileSettingsStoreTest, DefaultPathFollowsXdgThenHome) {
    {
        const ScopedEnv xdg("XDG_CONFIG_HOME", "/xdg/config");
        const ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(FileSettingsStore::defaultPath(), fs::path("/xdg/config/mendova/settings.ini"));
    }
    {
        const ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
        const ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(FileSettingsStore::defaultPath(),
                  fs::path("/home/player/.config/mendova/settings.ini"));
    }
    {
        // A relative XDG_CONFIG_HOME is treated as if it were unset, so the path falls back to
        // HOME.
        const ScopedEnv xdg("XDG_CONFIG_HOME", "relative/ignored");
        // This store really opens its default path, so HOME points into the temporary folder to
        // keep the user's own settings out of the test.
        const ScopedEnv home("HOME", m_root.c_str());
        const FileSettingsStore store;
        EXPECT_EQ(store.path(), m_root / ".config" / "mendova" / "settings.ini");
    }
}

} // namespace
