// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Key sequences written the way a user reads the keypad: "5 + 3 =",
// "2 x^y 1E2 =", "2,7 +/- int". Tokens are separated by blanks. A token is
// either a key's word from the key table ("x^y", "sin", "M+", "=") or a
// number typed key by key: digits, commas and "E" for the exponent mark
// ("12,5E3"). "#" and a number stand for any Tag, such as one that no key
// carries (the three above the keys', kKeyCount and up, reach PressKey from
// the soak and the fuzzer).
//
// The fuzzer reads one byte a key instead: a key's letter from the table
// ("5+3=" is 5, +, 3, =), "<", ">" and "|" for the three Tags above the
// keys', and any other byte the Tag byte mod kScriptTagCount, so that raw
// bytes are a sequence too.

#include "assets/KeyTable.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace scicalc::testing {

// The keys' Tags and the three above them that no key carries.
inline constexpr int kScriptTagCount = kKeyCount + 3;

namespace notation_detail {

constexpr std::array<char, kScriptTagCount> LettersByTag() {
    std::array<char, kScriptTagCount> letters{};
    for (const KeySkin& key : kKeys)
        letters[TagNumber(key.Tag)] = key.Letter;
    letters[kKeyCount] = '<';
    letters[kKeyCount + 1] = '>';
    letters[kKeyCount + 2] = '|';
    return letters;
}

inline constexpr std::array<char, kScriptTagCount> kLetterOfTag = LettersByTag();

constexpr bool LettersUnique() {
    for (int i = 0; i < kScriptTagCount; ++i)
        for (int j = i + 1; j < kScriptTagCount; ++j)
            if (kLetterOfTag[i] == kLetterOfTag[j])
                return false;
    return true;
}
static_assert(LettersUnique(), "the Tags without a key have letters of their own");

inline int TagOfNumberLetter(char c) {
    for (const KeySkin& key : kKeys)
        if (key.Letter == c)
            return TagNumber(key.Tag);
    return -1;
}

inline bool IsNumberKey(int tag) {
    return IsKeyTag(tag) && IsNumberLetter(kLetterOfTag[tag]);
}

} // namespace notation_detail

// The Tags of a written sequence; throws std::invalid_argument for a token
// that names no key.
inline std::vector<int> KeyTags(std::string_view keys) {
    std::vector<int> tags;
    std::size_t at = 0;
    while (at < keys.size()) {
        if (keys[at] == ' ') {
            ++at;
            continue;
        }
        std::size_t end = keys.find(' ', at);
        if (end == std::string_view::npos)
            end = keys.size();
        const std::string_view token = keys.substr(at, end - at);
        at = end;

        bool named = false;
        for (const KeySkin& key : kKeys)
            if (key.Word == token) {
                tags.push_back(TagNumber(key.Tag));
                named = true;
            }
        if (named)
            continue;
        if (token.size() > 1 && token[0] == '#') {
            tags.push_back(std::stoi(std::string(token.substr(1))));
            continue;
        }
        for (char c : token) {
            if (!IsNumberLetter(c))
                throw std::invalid_argument("no key for the token " + std::string(token));
            tags.push_back(notation_detail::TagOfNumberLetter(c));
        }
    }
    return tags;
}

// The written form of a sequence, which KeyTags reads back: the keys of a
// number run together ("12,5E3"), every other key by its word.
inline std::string KeyWords(const std::vector<int>& tags) {
    std::string words;
    bool inNumber = false;
    for (int tag : tags) {
        const bool numberKey = notation_detail::IsNumberKey(tag);
        if (!words.empty() && !(numberKey && inNumber))
            words += ' ';
        if (numberKey)
            words += notation_detail::kLetterOfTag[tag];
        else if (IsKeyTag(tag))
            words += SkinOfTag(tag).Word;
        else
            words += '#' + std::to_string(tag);
        inNumber = numberKey;
    }
    return words;
}

inline int TagOfByte(unsigned char byte) {
    for (int tag = 0; tag < kScriptTagCount; ++tag)
        if (notation_detail::kLetterOfTag[tag] == static_cast<char>(byte))
            return tag;
    return byte % kScriptTagCount;
}

inline std::vector<int> TagsOfBytes(std::string_view bytes) {
    std::vector<int> tags;
    tags.reserve(bytes.size());
    for (unsigned char c : bytes)
        tags.push_back(TagOfByte(c));
    return tags;
}

} // namespace scicalc::testing
