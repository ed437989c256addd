// artgen: draws, synthesises and writes the game's whole asset set.
#include "generate.hpp"

#include <charconv>
#include <iostream>
#include <ostream>
#include <string>
#include <thread>

namespace {
constexpr unsigned kMaxThreads = 256;

// Help goes to standard output by default; a bad thread count sends it to the error stream.
void usage(std::ostream& out = std::cout) {
    out << "usage:\n"
           "  artgen --out DIR [--threads N]        write every asset and manifest.json\n"
           "  artgen --contact-sheet OUTDIR --in DIR   overview sheets of DIR's images\n"
           "  artgen --preview OUTDIR --in DIR        a few scenes laid out from DIR's files\n"
           "  artgen --list                           print every file name produced\n";
}
} // namespace

// Exit codes are 0 for success, 1 when files failed and 2 for wrong usage. If several modes are
// given, one runs, chosen in the order list, preview, contact sheet, full output.
int main(int argc, char** argv) {
    std::string out, sheet, in, preview;
    // hardware_concurrency may return 0 when the count is unknown, so the default is at least 2.
    unsigned threads = std::max(2u, std::thread::hardware_concurrency());
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves i past it. At the end of the line it yields an empty
        // string, which the checks below treat as an option not given.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--out") {
            out = value();
        } else if (a == "--contact-sheet") {
            sheet = value();
        } else if (a == "--preview") {
            preview = value();
        } else if (a == "--in") {
            in = value();
        } else if (a == "--threads") {
            const std::string v = value();
            const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), threads);
            // Comparing end with the end of the text rejects trailing characters such as "8x". An
            // empty value or "-1" fails in from_chars, while 0 and 257 fail the range test.
            if (error != std::errc{} || end != v.data() + v.size() || threads < 1 ||
                threads > kMaxThreads) {
                std::cerr << "artgen: --threads takes a count from 1 to " << kMaxThreads
                          << " (got \"" << v << "\")\n";
                usage(std::cerr);
                return 2;
            }
        } else if (a == "--list") {
            list = true;
        } else {
            usage();
            // Asking for help is a success; an unknown option prints the same text but exits with
            // 2.
            return a == "--help" || a == "-h" ? 0 : 2;
        }
    }
    if (list) {
        artgen::listNames();
        return 0;
    }
    if (!preview.empty()) {
        if (in.empty()) {
            usage();
            return 2;
        }
        return artgen::scenePreviews(in, preview) == 0 ? 0 : 1;
    }
    if (!sheet.empty()) {
        if (in.empty()) {
            usage();
            return 2;
        }
        return artgen::contactSheets(in, sheet) == 0 ? 0 : 1;
    }
    if (out.empty()) {
        usage();
        return 2;
    }
    const int failures = artgen::generateAll(out, threads);
    // The count is reduced to 0 or 1 because many systems keep only the low 8 bits of an exit
    // status, where 256 failures would read as success.
    return failures == 0 ? 0 : 1;
}
