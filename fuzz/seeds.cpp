// Writes the decoder fuzzer's starting corpus (small images of every kind the decoder reads)
// into the folder given as the only argument.
#include "support/ImageFixtures.h"

#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    using testing_support::encodeJpeg;
    using testing_support::encodePng;
    const std::string dir = argv[1];
    const auto write = [&](const char* name, const std::vector<unsigned char>& bytes) {
        std::ofstream out(dir + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    };
    write("grey.png", encodePng({5, 3, 0, 8}));
    write("grey_alpha.png", encodePng({5, 3, 4, 8}));
    write("rgb.png", encodePng({5, 3, 2, 8}));
    write("rgba.png", encodePng({}));
    write("palette_trns.png", encodePng({5, 3, 3, 4, false, true}));
    write("rgba16.png", encodePng({5, 3, 6, 16}));
    write("interlaced.png", encodePng({9, 9, 2, 8, true}));
    write("baseline.jpg", encodeJpeg(16, 8, false));
    write("progressive.jpg", encodeJpeg(16, 8, true));
    return 0;
}
