// SPDX-License-Identifier: GPL-3.0-or-later
// Writes what the screen-reader test expects to hear, from the string table,
// the key table and the probe texts, as one JSON object, so that the Python
// test keeps no copy of any.
//   atspi_expected_texts <output file>

#include "assets/KeyTable.h"
#include "engine/FaultText.h"
#include "engine/StringTable.h"
#include "tests/support/ProbeTexts.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Builds a complete JSON string literal, surrounding quotes included, so callers can splice the
// result straight into the object. An empty text gives a pair of quotes.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            quoted += escape;
        } else {
            // Bytes from 0x80 up get here because the range test compares them as unsigned; as a
            // signed char they would be negative and be escaped one by one, breaking the
            // character.
            quoted += c; // UTF-8 passes as it is
        }
    }
    return quoted + "\"";
}

// A caption as it is spoken: without its accelerator marks.
std::string Spoken(std::string_view caption) {
    std::string spoken;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Skips the mark and copies whatever follows without testing it, so "&OK" gives "OK" and
        // "A && B" gives "A & B". A mark at the very end has nothing to skip to and is kept.
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        spoken += caption[i];
    }
    return spoken;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    using namespace scicalc;
    const std::string json = "{\n"
                             "  \"key_count\": " +
                             std::to_string(kKeyCount) +
                             ",\n"
                             "  \"icons\": [" +
                             Quoted(texts::kCloseHint) + ", " + Quoted(texts::kMinimizeHint) +
                             ", " + Quoted(texts::kAboutHint) +
                             "],\n"
                             "  \"inverse_caption\": " +
                             Quoted(texts::kInverseCaption) +
                             ",\n"
                             "  \"memory_caption\": " +
                             Quoted(texts::kMemoryCaption) +
                             ",\n"
                             "  \"degrees_caption\": " +
                             Quoted(texts::kDegreesCaption) +
                             ",\n"
                             "  \"degrees_hint\": " +
                             Quoted(texts::kDegreesHint) +
                             ",\n"
                             "  \"zero_divide_box\": " +
                             Quoted(ErrorBoxText(texts::kZeroDivide)) +
                             ",\n"
                             "  \"about_name\": " +
                             Quoted(texts::kAboutSpokenName) +
                             ",\n"
                             "  \"about_description\": " +
                             Quoted(texts::AboutDescription()) +
                             ",\n"
                             "  \"seven_thirds\": " +
                             Quoted(testing::probe::SevenThirds()) +
                             ",\n"
                             "  \"ok\": " +
                             Quoted(Spoken(texts::kOkCaption)) + "\n}\n";
    FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr || std::fputs(json.c_str(), out) < 0 || std::fclose(out) != 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
