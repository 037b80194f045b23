#pragma once
// Key sequences written one character per key, so that a sequence reads like
// what the user pressed ("5+3=" is 5, +, 3, =). Any other byte stands for the
// Tag (byte mod 41), which lets a fuzzer's raw bytes count as a sequence too
// and reaches the Tags 38 to 40 that no key carries.

#include <string>
#include <string_view>
#include <vector>

namespace scicalc::testing {

// The letter of each Tag, 0 to 40:
//   0-9 digits   + - * / =   , decimal separator   p pi   i inverse
//   ^ power      E exponent mark   s o t sine, cosine, tangent
//   r 1/x        v square root     q square   l log   n ln   ~ sign change
//   ("-" subtracts, so the sign change has a letter of its own)
//   z MC         R MR         M M+         C clear entry   A all clear
//   ? random     ! factorial  I integer part   O round   < > | no key
inline constexpr std::string_view kKeyLetters = "0123456789+-*/=,pi^Esotrvqln~zRMCA?!IO<>|";

inline int TagOfByte(unsigned char byte) {
    std::size_t at = kKeyLetters.find(static_cast<char>(byte));
    return at != std::string_view::npos ? static_cast<int>(at) : byte % 41;
}

inline std::vector<int> TagsOfScript(std::string_view script) {
    std::vector<int> tags;
    tags.reserve(script.size());
    for (unsigned char c : script) {
        tags.push_back(TagOfByte(c));
    }
    return tags;
}

inline char LetterOfTag(int tag) {
    return kKeyLetters[tag];
}

inline std::string ScriptOfTags(const std::vector<int>& tags) {
    std::string script;
    for (int tag : tags) {
        script += LetterOfTag(tag);
    }
    return script;
}

} // namespace scicalc::testing
