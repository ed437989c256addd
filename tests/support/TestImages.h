#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A temporary folder of tiny valid PNG files (solid colour, given size), removed at the end.
class TempImages {
public:
    TempImages();
    ~TempImages();
    TempImages(const TempImages&) = delete;
    TempImages& operator=(const TempImages&) = delete;

    void png(const std::string& name, int width, int height, unsigned rgba = 0xff0000ffu);
    void file(const std::string& name, const std::string& bytes);
    [[nodiscard]] std::string dir() const { return m_dir.string(); }

private:
    std::filesystem::path m_dir;
};

} // namespace testing_support
