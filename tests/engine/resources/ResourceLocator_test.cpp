// Names are relative to a search folder and never leave it.

#include "engine/base/Log.h"
#include "engine/resources/ResourceLocator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// root/assets is the search folder; root/outside.png and root/elsewhere/ lie outside it.
class ResourceLocatorNames : public ::testing::Test {
protected:
    // Builds real files and links, so that a refusal cannot be mistaken for a missing file. A
    // relative link target is resolved from the link's own folder: "../outside.png" in assets
    // means root/outside.png.
    ResourceLocatorNames() {
        fs::create_directories(m_assets / "sub");
        fs::create_directories(m_root / "elsewhere");
        for (const fs::path& file :
             {m_assets / "inside.png", m_assets / "sub" / "inner.png", m_assets / "a..b.png",
              m_root / "outside.png", m_root / "elsewhere" / "x.png"})
            std::ofstream(file) << "x";
        fs::create_symlink("../outside.png", m_assets / "out_link.png");
        fs::create_symlink(m_root / "elsewhere", m_assets / "out_dir");
        fs::create_symlink("sub/inner.png", m_assets / "in_link.png");
        m_locator.addSearchPath(m_assets.string());
    }
    // remove_all deletes the links themselves and does not follow them.
    ~ResourceLocatorNames() override { fs::remove_all(m_root); }

    // Process id and test name keep parallel runs apart. A parameterized test's name contains a
    // slash, so the root may be two levels deep. It must be declared before m_assets, which is
    // built from it.
    const fs::path m_root = fs::temp_directory_path() /
                            ("mendova-locator-" + std::to_string(::getpid()) + "-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    const fs::path m_assets = m_root / "assets";
    engine::ResourceLocator m_locator;
};

struct RefusedCase {
    std::string name; // "@" stands for the test's root folder
    std::string logged;
};

// Found by GoogleTest through the argument's namespace; failures then show the name instead of raw
// bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << '"' << c.name << '"';
}

// The fixture already derives from Test, so the parameter comes in through WithParamInterface
// rather than TestWithParam.
class RefusedName : public ResourceLocatorNames,
                    public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedName, IsNotOpenedAndIsLogged) {
    std::string name = GetParam().name;
    // The root is known only at run time, so "@/outside.png" becomes the root path followed by
    // "/outside.png".
    if (name.starts_with('@'))
        name = m_root.string() + name.substr(1);
    engine::LogCapture log;
    EXPECT_FALSE(m_locator.find(name).has_value());
    EXPECT_EQ(log.count("refused asset"), 1u) << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains(GetParam().logged)) << testing::PrintToString(log.lines());
    (void)m_locator.find(name);
    // The same locator is asked twice, and the second refusal must add no line.
    EXPECT_EQ(log.count("refused asset"), 1u) << "logged once per name";
}

// "sub/../../outside.png" goes down one level and up two. The link names look harmless as text and
// are refused only because of where they lead.
INSTANTIATE_TEST_SUITE_P(Names, RefusedName,
                         ::testing::Values(RefusedCase{"@/outside.png", "an absolute name"},
                                           RefusedCase{"/etc/hostname", "an absolute name"},
                                           RefusedCase{"../outside.png", "climbs out"},
                                           RefusedCase{"sub/../../outside.png", "climbs out"},
                                           RefusedCase{"", "an empty name"},
                                           RefusedCase{"out_link.png", "leads outside the folder"},
                                           RefusedCase{"out_dir/x.png",
                                                       "leads outside the folder"}));

TEST_F(ResourceLocatorNames, NamesInsideTheFolderAreFound) {
    engine::LogCapture log;
    // Two dots inside a file name are not a parent step, and a link may be followed while its
    // target stays inside.
    for (const char* name : {"inside.png", "sub/inner.png", "a..b.png", "in_link.png"}) {
        const auto found = m_locator.find(name);
        ASSERT_TRUE(found.has_value()) << name;
        // For in_link.png this expects the path of the link, not that of sub/inner.png.
        EXPECT_EQ(fs::path(*found), m_assets / name);
    }
    EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.lines());
}

} // namespace
