// pinyin-table-gen: writes the pinyin initials table of the 6763 GB2312 Chinese characters as the
// C++ source file src/core/PinyinTable.cpp.
//
// Every code with a lead byte 0xB0 to 0xF7 and a trail byte 0xA1 to 0xFE is decoded with ICU's
// GBK converter. A Han character gets the first letter of its reading from ICU's
// "Han-Latin; Latin-ASCII" transliterator (for a character with several readings, the one ICU
// gives); the letter is checked against the letter bucket of ICU's pinyin collation
// ("zh@collation=pinyin"), and a disagreement stops the run. Every other position gets a space.
//
// Usage: pinyin-table-gen <output.cpp>
// The run also lists, for information, the level-1 characters (B0A1 to D7F9, which GB2312 orders
// by pinyin) whose ICU reading starts with another letter than their place in that order.
#include <unicode/alphaindex.h>
#include <unicode/translit.h>
#include <unicode/ucnv.h>
#include <unicode/uscript.h>
#include <unicode/uvernum.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFirstLead = 0xB0;
constexpr int kLastLead = 0xF7;
constexpr int kFirstTrail = 0xA1;
constexpr int kLastTrail = 0xFE;
constexpr int kExpectedCharacters = 6763;

// The ICU services the generator asks, opened once.
class IcuReadings
{
public:
    bool open()
    {
        UErrorCode status = U_ZERO_ERROR;
        m_converter = ucnv_open("GBK", &status);
        if (U_FAILURE(status))
            return fail("GBK converter", status);
        m_transliterator.reset(icu::Transliterator::createInstance("Han-Latin; Latin-ASCII", UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            return fail("Han-Latin transliterator", status);
        m_index = std::make_unique<icu::AlphabeticIndex>(icu::Locale("zh@collation=pinyin"), status);
        if (U_FAILURE(status))
            return fail("pinyin collation index", status);
        m_index->resetBucketIterator(status);
        while (m_index->nextBucket(status)) {
            std::string label;
            m_index->getBucketLabel().toUTF8String(label);
            m_bucketLabels.push_back(label);
        }
        return U_SUCCESS(status) || fail("pinyin collation buckets", status);
    }

    ~IcuReadings()
    {
        if (m_converter)
            ucnv_close(m_converter);
    }

    // The character at a GBK code, or -1 when the code does not decode to one character.
    UChar32 decode(int lead, int trail) const
    {
        const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        UChar units[4];
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = ucnv_toUChars(m_converter, units, 4, bytes, 2, &status);
        if (U_FAILURE(status) || length < 1)
            return -1;
        UChar32 c;
        int32_t offset = 0;
        U16_NEXT(units, offset, length, c);
        return offset == length ? c : -1;
    }

    // The ASCII reading the transliterator gives, e.g. "zhong".
    std::string reading(UChar32 c) const
    {
        icu::UnicodeString text(c);
        m_transliterator->transliterate(text);
        std::string result;
        text.toUTF8String(result);
        return result;
    }

    // The letter bucket of the pinyin collation ("A" to "Z"), or another label outside them.
    std::string bucket(UChar32 c) const
    {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t i = m_index->getBucketIndex(icu::UnicodeString(c), status);
        if (U_FAILURE(status) || i < 0 || i >= static_cast<int32_t>(m_bucketLabels.size()))
            return {};
        return m_bucketLabels[i];
    }

private:
    static bool fail(const char *what, UErrorCode status)
    {
        std::cerr << "cannot open the " << what << ": " << u_errorName(status) << "\n";
        return false;
    }

    UConverter *m_converter = nullptr;
    std::unique_ptr<icu::Transliterator> m_transliterator;
    std::unique_ptr<icu::AlphabeticIndex> m_index;
    std::vector<std::string> m_bucketLabels;
};

std::string toUtf8(UChar32 c)
{
    std::string s;
    icu::UnicodeString(c).toUTF8String(s);
    return s;
}

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The letter of a level-1 code by GB2312's own pinyin order: the first code of each letter.
char gb2312Level1Letter(int code)
{
    static constexpr std::array<std::pair<int, char>, 23> firstCodes = {{
        {0xB0A1, 'A'}, {0xB0C5, 'B'}, {0xB2C1, 'C'}, {0xB4EE, 'D'}, {0xB6EA, 'E'}, {0xB7A2, 'F'},
        {0xB8C1, 'G'}, {0xB9FE, 'H'}, {0xBBF7, 'J'}, {0xBFA6, 'K'}, {0xC0AC, 'L'}, {0xC2E8, 'M'},
        {0xC4C3, 'N'}, {0xC5B6, 'O'}, {0xC5BE, 'P'}, {0xC6DA, 'Q'}, {0xC8BB, 'R'}, {0xC8F6, 'S'},
        {0xCBFA, 'T'}, {0xCDDA, 'W'}, {0xCEF4, 'X'}, {0xD1B9, 'Y'}, {0xD4D1, 'Z'},
    }};
    char letter = ' ';
    for (const auto &[first, l] : firstCodes) {
        if (code >= first)
            letter = l;
    }
    return letter;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: pinyin-table-gen <output.cpp>\n";
        return 2;
    }

    IcuReadings icu;
    if (!icu.open())
        return 1;

    const int rowLength = kLastTrail - kFirstTrail + 1;
    std::vector<std::string> rows;
    int characters = 0;
    int errors = 0;
    for (int lead = kFirstLead; lead <= kLastLead; ++lead) {
        std::string row;
        for (int trail = kFirstTrail; trail <= kLastTrail; ++trail) {
            const UChar32 c = icu.decode(lead, trail);
            UErrorCode status = U_ZERO_ERROR;
            if (c < 0 || uscript_getScript(c, &status) != USCRIPT_HAN) {
                row += ' ';
                continue;
            }
            ++characters;
            const std::string reading = icu.reading(c);
            const char letter = reading.empty() ? '?' : upper(reading[0]);
            const std::string bucket = icu.bucket(c);
            if (letter < 'A' || letter > 'Z' || bucket != std::string(1, letter)) {
                std::fprintf(stderr, "%02X%02X %s: reading \"%s\", collation bucket \"%s\"\n", lead, trail,
                             toUtf8(c).c_str(), reading.c_str(), bucket.c_str());
                ++errors;
            }
            const int code = lead << 8 | trail;
            if (code <= 0xD7F9 && letter != gb2312Level1Letter(code)) {
                std::fprintf(stderr, "note: %04X %s reads \"%s\"; GB2312 files it under %c\n", code,
                             toUtf8(c).c_str(), reading.c_str(), gb2312Level1Letter(code));
            }
            row += letter;
        }
        rows.push_back(row);
    }
    if (characters != kExpectedCharacters) {
        std::cerr << "found " << characters << " Chinese characters, expected " << kExpectedCharacters << "\n";
        ++errors;
    }

    // Known initials, level-2 characters included.
    const std::array<std::pair<const char *, char>, 12> known = {{
        {"啊", 'A'}, {"包", 'B'}, {"场", 'C'}, {"中", 'Z'}, {"生", 'S'}, {"厢", 'X'},
        {"亍", 'C'}, {"丌", 'J'}, {"兀", 'W'}, {"鼐", 'N'}, {"鼗", 'T'}, {"齄", 'Z'},
    }};
    for (const auto &[text, expected] : known) {
        const icu::UnicodeString s = icu::UnicodeString::fromUTF8(text);
        char bytes[4] = {};
        UErrorCode status = U_ZERO_ERROR;
        UConverter *toGbk = ucnv_open("GBK", &status);
        const int32_t length = ucnv_fromUChars(toGbk, bytes, sizeof bytes, s.getBuffer(), s.length(), &status);
        ucnv_close(toGbk);
        const int lead = static_cast<unsigned char>(bytes[0]);
        const int trail = static_cast<unsigned char>(bytes[1]);
        const char got = U_SUCCESS(status) && length == 2 && lead >= kFirstLead && lead <= kLastLead
                                 && trail >= kFirstTrail && trail <= kLastTrail
                             ? rows[lead - kFirstLead][trail - kFirstTrail]
                             : '?';
        if (got != expected) {
            std::fprintf(stderr, "%s: got %c, expected %c\n", text, got, expected);
            ++errors;
        }
    }
    if (errors > 0) {
        std::cerr << errors << " problem(s); nothing written\n";
        return 1;
    }

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    if (!out) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    out << "// Generated by tools/pinyin-table (pinyin-table-gen) from the readings of ICU " U_ICU_VERSION
           ";\n// regenerate it with that tool rather than editing it.\n"
           "#include \"core/PinyinTable.h\"\n\n"
           "namespace pinyin_table {\n\n"
           "// One uppercase initial per GB2312 code, a space where the code holds no Chinese character.\n"
           "// A row per lead byte 0xB0 to 0xF7, "
        << rowLength << " entries per row for the trail bytes 0xA1 to 0xFE.\n"
        << "const char kInitials[kRowCount * kRowLength + 1] =\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        char lead[3];
        std::snprintf(lead, sizeof lead, "%02X", kFirstLead + static_cast<int>(i));
        out << "    \"" << rows[i] << "\"" << (i + 1 == rows.size() ? ";" : "") << " // " << lead << "\n";
    }
    out << "\n} // namespace pinyin_table\n";
    std::cerr << "wrote " << characters << " initials to " << argv[1] << "\n";
    return 0;
}
