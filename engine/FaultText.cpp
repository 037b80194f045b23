#include "engine/FaultText.h"

#include <climits>
#include <optional>
#include <unistd.h>

namespace scicalc {

namespace {

constexpr unsigned char kFullStop = '.';

// Lower case of one code point for the capitals a program name is likely to
// hold: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic. Others stay.
char32_t LowerCase(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return c + 0x20;
    }
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x178) {
            return 0xFF; // Ÿ
        }
        const bool pairsFromEven =
            (c <= 0x137 && c != 0x130 && c != 0x131) || (c >= 0x14A && c <= 0x177);
        const bool pairsFromOdd = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if ((pairsFromEven && c % 2 == 0) || (pairsFromOdd && c % 2 == 1)) {
            return c + 1;
        }
        return c;
    }
    if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    switch (c) {
    case 0x386:
        return 0x3AC;
    case 0x388:
    case 0x389:
    case 0x38A:
        return c + 37;
    case 0x38C:
        return 0x3CC;
    case 0x38E:
    case 0x38F:
        return c + 63;
    default:
        return c;
    }
}

struct Decoded {
    char32_t codePoint;
    std::size_t length;
};

// One well-formed UTF-8 character at the start of text; empty for a byte
// that does not begin one, which is then carried over as it is.
std::optional<Decoded> DecodeUtf8(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length;
    char32_t c;
    if (lead < 0x80) {
        return Decoded{lead, 1};
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (text.size() < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        c = (c << 6) | (byte(i) & 0x3F);
    }
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return std::nullopt;
    }
    return Decoded{c, length};
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string ProgramPath() {
    char buffer[PATH_MAX + 1];
    const ssize_t length = readlink("/proc/self/exe", buffer, PATH_MAX);
    if (length <= 0) {
        return "scicalc";
    }
    std::string path(buffer, static_cast<std::size_t>(length));
    // The kernel marks a program file replaced since it started (a rebuild
    // while it runs); the mark is not part of the name.
    constexpr std::string_view kDeleted = " (deleted)";
    if (path.ends_with(kDeleted)) {
        path.resize(path.size() - kDeleted.size());
    }
    return path;
}

} // namespace

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > kFullStop) {
        text += '.';
    }
    return text;
}

std::string TitleFromProgramPath(std::string_view path) {
    std::string_view name = path.substr(path.find_last_of('/') + 1); // npos + 1 is 0
    name = name.substr(0, name.find('.'));

    std::string title;
    title.reserve(name.size());
    bool first = true;
    while (!name.empty()) {
        const auto decoded = DecodeUtf8(name);
        if (!decoded) {
            title += name.front();
            name.remove_prefix(1);
        } else {
            AppendUtf8(title, first ? decoded->codePoint : LowerCase(decoded->codePoint));
            name.remove_prefix(decoded->length);
        }
        first = false;
    }
    return title;
}

const std::string& ApplicationTitle() {
    static const std::string title = TitleFromProgramPath(ProgramPath());
    return title;
}

} // namespace scicalc
