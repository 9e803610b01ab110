#include "option/settings/ini_document.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "common/wide_text.h"
#include "testing/settings_files_test_support.h"

namespace tavrin {
namespace {

using namespace std::string_literals;

const Windows1252Codec kCodec;

IniDocument Parse(std::string_view bytes) { return IniDocument::Parse(bytes, kCodec); }

std::string Utf16File(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

std::string Utf16BeFile(std::u16string_view text) {
    std::string bytes = "\xFE\xFF";
    for (const char16_t c : text) {
        bytes.push_back(static_cast<char>(c >> 8));
        bytes.push_back(static_cast<char>(c & 0xFF));
    }
    return bytes;
}

struct ReadCase {
    const char* content;
    const char16_t* section;
    const char16_t* key;
    const char16_t* defaultText;
    const char16_t* expected;
};

constexpr const char* kSample =
    "[section1]\r\nname1=val1\r\nname2=\"val2\"\r\nname3\r\nname4=a\r\n[section2]\r\n";

TEST(IniDocumentTest, ReadsTextsAsThePlatformReaderDoes) {
    const ReadCase cases[] = {
        {kSample, u"section1", u"NaMe1", u"d", u"val1"},
        {kSample, u"section1", u"name2", u"d", u"val2"},
        {kSample, u"section1", u"name3", u"d", u"d"},
        {kSample, u"", u"name1", u"default  ", u"default"},
        {kSample, u"section2", u"name4", u"d", u"d"},
        {kSample, u"section3", u"name1", u"d", u"d"},
        {"[section1]\rname1=val1\rname4=a\r", u"section1", u"name4", u"d", u"a"},
        {"[section1]\nname1=val1\nname4=a\n", u"section1", u"name4", u"d", u"a"},
        {"[ s ]\r\n \t k \t= \t v \t\r\n", u" s ", u" k ", u"d", u"v"},
        {"[s] junk\r\nk=v\r\n", u"s", u"k", u"d", u"v"},
        {"[s]\r\nk=a ; b\r\n", u"s", u"k", u"d", u"a ; b"},
        // A comment is no key of the section's list, but a read by its name finds it.
        {"[s]\r\n;c=1\r\n", u"s", u";c", u"none", u"1"},
        {"[s]\r\n;c=1\r\n", u"s", u"c", u"none", u"none"},
        {"[s]\r\nk=1\r\nk=2\r\n", u"s", u"k", u"d", u"1"},
        {"[A]\r\nk=1\r\n[a]\r\nk=2\r\nj=3\r\n", u"a", u"k", u"d", u"1"},
        {"[s]\r\nk=\r\n", u"s", u"k", u"d", u""},
        {"[s]\r\nk='x'\r\n", u"s", u"k", u"d", u"x"},
        {"[s]\r\nk='x\"\r\n", u"s", u"k", u"d", u"'x\""},
        {"[s]\r\nk=\"\"\r\n", u"s", u"k", u"d", u""},
        {"[s]\r\nk=\"\r\n", u"s", u"k", u"d", u"\""},
        {"[s]\r\nk=\"\" a \"\"\r\n", u"s", u"k", u"d", u"\" a \""},
        {"[s]\r\nLtFlag =1\r\nstandardkey=00\r\n", u"s", u"LtFlag", u"d", u"1"},
        {"[s]\r\nLtFlag =1\r\nstandardkey=00\r\n", u"s", u"standardKey", u"d", u"00"},
        {"[s]\r\nk=caf\xE9\r\n", u"s", u"k", u"d", u"caf\u00e9"},
        {"[s]\r\nk=\x80\r\n", u"s", u"k", u"d", u"\u20ac"},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(ToUtf8(Parse(c.content).ReadString(c.section, c.key, c.defaultText)), ToUtf8(c.expected))
            << c.content << " [" << ToUtf8(c.section) << "] " << ToUtf8(c.key);
    }
}

// Files that the program never writes but another may leave, read as the platform's reader
// reads them (each row measured against it).
TEST(IniDocumentTest, ReadsNulsBlanksAndNamesAsThePlatformReaderDoes) {
    const struct {
        std::string content;
        const char16_t* section;
        const char16_t* key;
        const char16_t* defaultText;
        const char16_t* expected;
    } cases[] = {
        // A NUL ends a value, a name or a section name; the blanks before it stay.
        {"[s]\r\nk=a\0b\r\n"s, u"s", u"k", u"d", u"a"},
        {"[s]\r\nk=a \0b\r\n"s, u"s", u"k", u"d", u"a "},
        {"[s]\r\nq='a'\0x\r\n"s, u"s", u"q", u"d", u"a"},
        {"[s]\r\nk\0x=v\r\n"s, u"s", u"k", u"d", u"v"},
        {"[s]\r\nk \0x=v\r\n"s, u"s", u"k", u"d", u"d"},
        {"[s\0x]\r\nk=v\r\n"s, u"s", u"k", u"d", u"v"},
        {"[s]\r\nk=1\r\n\0\r\nj=2\r\n"s, u"s", u"j", u"d", u"2"},
        {"[s]\r\nk=\0\0\0\0\r\n"s, u"s", u"k", u"d", u""},
        // Only ASCII blanks are trimmed.
        {"[s]\r\nProFileName=Race\xA0\r\n", u"s", u"ProFileName", u"d", u"Race\u00a0"},
        {"[s]\r\n\xA0k=1\r\n", u"s", u"k", u"d", u"d"},
        {"[s]\r\n\x1Ak\x1A=\x1A v\x0B\r\n", u"s", u"k", u"d", u"v"},
        {"\xEF\xBB\xBF[s]\r\nk=\xE3\x80\x80v\xE3\x80\x80\r\n", u"s", u"k", u"d", u"\u3000v\u3000"},
        // Only ASCII letters are compared without regard to case.
        {"[s]\r\n\xE9t=1\r\n", u"s", u"\u00e9T", u"d", u"1"},
        {"[s]\r\n\xE9t=1\r\n", u"s", u"\u00c9t", u"d", u"d"},
        {"[\xC9]\r\nk=1\r\n", u"\u00e9", u"k", u"d", u"d"},
        // A key under a header without a name is not in the text before the first header.
        {"top=1\r\n[]\r\nk=1\r\n", u"", u"k", u"d", u"d"},
        {"top=1\r\n[]\r\nk=1\r\n", u"", u"top", u"d", u"1"},
        // Defaults lose trailing spaces, all but the first unit, and one pair of quotes.
        {"[s]\r\n", u"s", u"k", u"   ", u" "},
        {"[s]\r\n", u"s", u"k", u"\"d\" ", u"d"},
        // Broken UTF-8: one U+FFFD per broken sequence; cut by the end of the file, it takes
        // the rest of the line.
        {"\xEF\xBB\xBF[s]\r\nk=a\xE4\xB8" "b\r\n", u"s", u"k", u"d", u"a\uFFFDb"},
        {"\xEF\xBB\xBF[s]\r\nk=\xE4" "A\r\n", u"s", u"k", u"d", u"\uFFFDA"},
        {"\xEF\xBB\xBF[s]\r\nk=\xE4" "A", u"s", u"k", u"d", u"\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToUtf8(Parse(c.content).ReadString(c.section, c.key, c.defaultText)), ToUtf8(c.expected))
            << c.content << " [" << ToUtf8(c.section) << "] " << ToUtf8(c.key);
    }
    // A value that a crash left zero-filled is an empty one: the default, not 0.
    EXPECT_EQ(Parse("[Setting]\r\nCurrentProfile=\0\0\0\0\r\n"s).ReadInt(u"Setting", u"CurrentProfile", -1), -1);
    EXPECT_EQ(Parse("[Setting]\r\nCurrentProfile=3\0\0\r\n"s).ReadInt(u"Setting", u"CurrentProfile", -1), 3);
}

TEST(IniDocumentTest, ReadsIntegersFromTheirLeadingDigits) {
    const struct {
        const char* value;
        std::int32_t expected;
    } cases[] = {
        {"-1", -1},
        {"+1", 1},
        {"42A94967297", 42},
        {"B4294967297", 0},
        {"4294967297", 1},
        {" 12 ", 12},
        {"\"12\"", 12},
        {"", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        // The platform's integer reader sees at most 29 units of the value.
        {"000000000000000000000000000042", 4},
        {"\"000000000000000000000000042\"", 42},
        // Kept: decimal only. The platform's reader also takes these prefixes (31, 15, 5); no
        // writer of these files gives them.
        {"0x1F", 0},
        {"0o17", 0},
        {"0b101", 0},
    };
    for (const auto& c : cases) {
        const std::string content = std::string("[s]\r\nk=") + c.value + "\r\n";
        EXPECT_EQ(Parse(content).ReadInt(u"s", u"k", 7), c.expected) << c.value;
    }
    EXPECT_EQ(Parse("[s]\r\n").ReadInt(u"s", u"k", 7), 7);
    EXPECT_EQ(Parse("[s]\r\nk\r\n").ReadInt(u"s", u"k", 7), 7);
}

TEST(IniDocumentTest, ReadsABlockOnlyWithTheExactLengthAndChecksum) {
    const struct {
        const char* value;
        std::size_t size;
        const char* expected;  // nullptr: the read fails
    } cases[] = {
        {"616261637573006F", 7, "abacus"},  {"616261637573006f", 7, "abacus"},
        {"616261637573006F", 6, nullptr},   {"616261637573006F", 8, nullptr},
        {"636163747573006F", 7, nullptr},   {"6361637475730083", 7, "cactus"},
        {"6361637475730Q83", 7, nullptr},   {"616261637573006", 7, nullptr},
        {"616261637573006F00", 7, nullptr}, {"\"616261637573006F\"", 7, nullptr},
        // Kept stricter: the platform's reader takes G..Z as digits 16..35, and this sum matches.
        {"G06162637573000E", 7, nullptr},
    };
    for (const auto& c : cases) {
        const std::string content = std::string("[s]\r\nkey=") + c.value + "\r\n";
        std::array<char, 9> buffer;
        buffer.fill('#');
        const bool read = Parse(content).ReadStruct(u"s", u"key", buffer.data(), c.size);
        EXPECT_EQ(read, c.expected != nullptr) << c.value << " size " << c.size;
        if (c.expected) {
            EXPECT_EQ(std::memcmp(buffer.data(), c.expected, 7), 0) << c.value;
        } else {
            EXPECT_EQ(std::string(buffer.data(), buffer.size()), "#########") << c.value;
        }
    }
}

TEST(IniDocumentTest, WritesANewFileAsThePlatformWriterDoes) {
    IniDocument doc(kCodec);
    doc.WriteString(u"App1", u"key1", u"string1");
    doc.WriteString(u"App1", u"key2", u"string2");
    doc.WriteString(u"App1", u"key3", u"string3");
    doc.WriteString(u"App2", u"key4", u"string4");
    doc.WriteString(u"App3", u"key5", u"string5");
    doc.WriteString(u"App", u"key", u"");
    const char abacus[] = "abacus";
    doc.WriteStruct(u"s", u"key", abacus, 7);
    doc.WriteInt(u"s", u"n", -42);
    EXPECT_EQ(doc.Serialize(),
              "[App1]\r\nkey1=string1\r\nkey2=string2\r\nkey3=string3\r\n[App2]\r\nkey4=string4\r\n"
              "[App3]\r\nkey5=string5\r\n[App]\r\nkey=\r\n[s]\r\nkey=616261637573006F\r\nn=-42\r\n");
    EXPECT_EQ(doc.Encoding(), IniEncoding::Ansi);
}

TEST(IniDocumentTest, AWriteChangesOnlyItsKeysLine) {
    const std::string original =
        "Data \0 before\r\n; head\r\n\r\n[A]\r\n  k = old ; c\r\nbare\r\nother=1\r\n\r\n"
        "; about B\r\n[B]\r\nx=1\r\nx=2"s;
    const struct {
        const char16_t* section;
        const char16_t* key;
        std::string expected;
    } cases[] = {
        {u"a", u"K",
         "Data \0 before\r\n; head\r\n\r\n[A]\r\n  k =new\r\nbare\r\nother=1\r\n\r\n"
         "; about B\r\n[B]\r\nx=1\r\nx=2"s},
        {u"A", u"bare",
         "Data \0 before\r\n; head\r\n\r\n[A]\r\n  k = old ; c\r\nbare=new\r\n"
         "other=1\r\n\r\n; about B\r\n[B]\r\nx=1\r\nx=2"s},
        {u"A", u"n",
         "Data \0 before\r\n; head\r\n\r\n[A]\r\n  k = old ; c\r\nbare\r\nother=1\r\n"
         "n=new\r\n\r\n; about B\r\n[B]\r\nx=1\r\nx=2"s},
        {u"B", u"x",
         "Data \0 before\r\n; head\r\n\r\n[A]\r\n  k = old ; c\r\nbare\r\nother=1\r\n"
         "\r\n; about B\r\n[B]\r\nx=new\r\nx=2"s},
        {u"B", u"y",
         "Data \0 before\r\n; head\r\n\r\n[A]\r\n  k = old ; c\r\nbare\r\nother=1\r\n"
         "\r\n; about B\r\n[B]\r\nx=1\r\nx=2\r\ny=new\r\n"s},
        {u"C", u"z",
         "Data \0 before\r\n; head\r\n\r\n[A]\r\n  k = old ; c\r\nbare\r\nother=1\r\n"
         "\r\n; about B\r\n[B]\r\nx=1\r\nx=2\r\n[C]\r\nz=new\r\n"s},
    };
    for (const auto& c : cases) {
        IniDocument doc = Parse(original);
        ASSERT_EQ(doc.Serialize(), original);
        doc.WriteString(c.section, c.key, u"new");
        EXPECT_EQ(doc.Serialize(), c.expected) << ToUtf8(c.section) << "/" << ToUtf8(c.key);
        EXPECT_EQ(ToUtf8(doc.ReadString(c.section, c.key, u"")), "new");
    }
}

// A key line that starts with ';' is a comment: no key list shows it. No real key name starts
// with one, so such a write is refused rather than leaving a line that the next write adds again.
TEST(IniDocumentTest, AKeyNameThatWouldMakeACommentIsRefused) {
    const std::string original = "[s]\r\n;c=1\r\nk=1\r\n";
    for (const char16_t* key : {u";c", u" ;c", u";"}) {
        IniDocument doc = Parse(original);
        EXPECT_FALSE(doc.WriteString(u"s", key, u"2")) << ToUtf8(key);
        EXPECT_FALSE(doc.WriteInt(u"s", key, 2)) << ToUtf8(key);
        EXPECT_FALSE(doc.WriteStruct(u"s", key, "ab", 2)) << ToUtf8(key);
        EXPECT_EQ(doc.Serialize(), original) << ToUtf8(key);
    }
    IniDocument doc = Parse(original);
    EXPECT_TRUE(doc.WriteString(u"s", u"c;", u"2"));
    EXPECT_TRUE(doc.WriteString(u"s", u"k", u"a\0b"s));  // a text ends at its NUL, as for every reader
    EXPECT_EQ(doc.Serialize(), "[s]\r\n;c=1\r\nk=a\r\nc;=2\r\n");
}

TEST(IniDocumentTest, ValuesTheReaderWouldChangeAreQuotedOnce) {
    const struct {
        const char16_t* text;
        const char* line;
        const char16_t* readBack;
    } cases[] = {
        {u" lead", "k=\" lead\"", u" lead"},
        {u"trail ", "k=\"trail \"", u"trail "},
        {u"\t", "k=\"\t\"", u"\t"},
        {u"\u00a0no-break\u00a0", "k=\xA0no-break\xA0", u"\u00a0no-break\u00a0"},  // no blank to the reader
        {u"\"q\"", "k=\"\"q\"\"", u"\"q\""},
        {u"'q'", "k=\"'q'\"", u"'q'"},
        {u"\"", "k=\"", u"\""},
        {u"'a\"", "k='a\"", u"'a\""},
        {u"a \"b\" c", "k=a \"b\" c", u"a \"b\" c"},
        {u"two\r\nlines", "k=two  lines", u"two  lines"},
        {u"", "k=", u""},
    };
    for (const auto& c : cases) {
        IniDocument doc(kCodec);
        doc.WriteString(u"s", u"k", c.text);
        const IniDocument reread = Parse(doc.Serialize());
        EXPECT_EQ(ToUtf8(reread.ReadString(u"s", u"k", u"default")), ToUtf8(c.readBack)) << ToUtf8(c.text);
        if (doc.Encoding() == IniEncoding::Ansi) {
            EXPECT_EQ(doc.Serialize(), "[s]\r\n" + std::string(c.line) + "\r\n") << ToUtf8(c.text);
        }
    }
}

TEST(IniDocumentTest, AnAnsiFileStaysAnsiWhileTheCodePageHoldsTheText) {
    IniDocument doc = Parse("[s]\r\nold=caf\xE9\r\n");
    doc.WriteString(u"s", u"new", u"\u20ac\u00ff");
    EXPECT_EQ(doc.Encoding(), IniEncoding::Ansi);
    EXPECT_EQ(doc.Serialize(), "[s]\r\nold=caf\xE9\r\nnew=\x80\xFF\r\n");
}

TEST(IniDocumentTest, TextOutsideTheCodePageTurnsTheFileIntoUtf16) {
    IniDocument doc = Parse("; caf\xE9\r\n[s]\r\nold=\x80\r\n\r\nlast=1");
    doc.WriteString(u"s", u"name", u"\u65e5\u672c \U0001F3AE");
    EXPECT_EQ(doc.Encoding(), IniEncoding::Utf16);
    EXPECT_EQ(doc.Serialize(), Utf16File(u"; caf\u00e9\r\n[s]\r\nold=\u20ac\r\n\r\nlast=1\r\n"
                                         u"name=\u65e5\u672c \U0001F3AE\r\n"));
    const IniDocument reread = Parse(doc.Serialize());
    EXPECT_EQ(ToUtf8(reread.ReadString(u"s", u"name", u"")), ToUtf8(u"\u65e5\u672c \U0001F3AE"));
    EXPECT_EQ(ToUtf8(reread.ReadString(u"s", u"old", u"")), ToUtf8(u"\u20ac"));
}

TEST(IniDocumentTest, AUnicodeFileKeepsItsEncodingAndEveryOtherByte) {
    // UTF-16 with a stray last byte, and UTF-8 with a byte that is no UTF-8.
    const std::string utf16 = Utf16File(u"[s]\r\nk=\u00e9\r\n; x\r\n") + "Z";
    IniDocument doc16 = Parse(utf16);
    EXPECT_EQ(doc16.Encoding(), IniEncoding::Utf16);
    EXPECT_EQ(ToUtf8(doc16.ReadString(u"s", u"k", u"")), ToUtf8(u"\u00e9"));
    doc16.WriteString(u"s", u"j", u"\u4e2d");
    EXPECT_EQ(doc16.Serialize(), Utf16File(u"[s]\r\nk=\u00e9\r\nj=\u4e2d\r\n; x\r\n") + "Z");

    // Big-endian, as some editors save it: read as the platform reads it, and written back in
    // its own byte order, so that no reader meets a file of two encodings.
    const std::string utf16Be = Utf16BeFile(u"[s]\r\nk=\u00e9\r\n; x\r\n") + "Z";
    IniDocument docBe = Parse(utf16Be);
    EXPECT_EQ(docBe.Encoding(), IniEncoding::Utf16Be);
    EXPECT_EQ(docBe.Serialize(), utf16Be);
    EXPECT_EQ(ToUtf8(docBe.ReadString(u"s", u"k", u"")), ToUtf8(u"\u00e9"));
    docBe.WriteString(u"s", u"j", u"\u4e2d \U0001F3AE");
    docBe.WriteString(u"t", u"k", u"1");
    EXPECT_EQ(docBe.Serialize(),
              Utf16BeFile(u"[s]\r\nk=\u00e9\r\nj=\u4e2d \U0001F3AE\r\n; x\r\n[t]\r\nk=1\r\n") + "Z");

    const std::string utf8 = "\xEF\xBB\xBF[s]\r\nk=\xC3\xA9\r\nbad=\xFF\r\n";
    IniDocument doc8 = Parse(utf8);
    EXPECT_EQ(doc8.Encoding(), IniEncoding::Utf8);
    EXPECT_EQ(ToUtf8(doc8.ReadString(u"s", u"k", u"")), ToUtf8(u"\u00e9"));
    doc8.WriteString(u"s", u"k", u"\u4e2d");
    EXPECT_EQ(doc8.Serialize(), "\xEF\xBB\xBF[s]\r\nk=\xE4\xB8\xAD\r\nbad=\xFF\r\n");
}

// The keys of a section as "name=value|", or "name|" for a key without a value.
std::u16string KeysOf(const IniDocument& doc, std::u16string_view section) {
    std::u16string out;
    for (const IniDocument::KeyView& key : doc.Keys(section)) {
        out.append(key.name);
        if (key.hasValue) out.append(u"=").append(key.value);
        out.append(u"|");
    }
    return out;
}

// A double-byte code page as the platform converts it: a lead byte without its trail byte
// reads as U+30FB, which is written back as a whole character of two bytes.
class DoubleByteCodec final : public TextCodec {
public:
    std::u16string Decode(std::string_view bytes) const override {
        std::u16string text;
        for (const char b : bytes) text.push_back(b & 0x80 ? u'\u30FB' : static_cast<char16_t>(b));
        return text;
    }
    bool Encode(std::u16string_view text, std::string& out) const override {
        for (const char16_t c : text) {
            if (c == u'\u30FB') {
                out += "\x81\x45";
            } else if (c < 0x80) {
                out.push_back(static_cast<char>(c));
            } else {
                return false;
            }
        }
        return true;
    }
};

TEST(IniDocumentTest, ALastLineWithoutBreakKeepsItsBytesWhenAKeyFollowsIt) {
    const DoubleByteCodec doubleByte;
    const struct {
        const char* what;
        const TextCodec& codec;
        std::string bytes;
        const char16_t* section;
        std::string expected;
    } cases[] = {
        {"UTF-8, a byte that is no UTF-8", kCodec, "\xEF\xBB\xBF[s]\r\nName=Caf\xE9", u"s",
         "\xEF\xBB\xBF[s]\r\nName=Caf\xE9\r\nk=v\r\n"},
        {"UTF-8, a new section", kCodec, "\xEF\xBB\xBF[s]\r\nName=Caf\xE9", u"t",
         "\xEF\xBB\xBF[s]\r\nName=Caf\xE9\r\n[t]\r\nk=v\r\n"},
        // Cut by the end of the file, the sequence takes "]" with it; cut by the break that the
        // write adds, it does not, and the line is a header: the key goes before it.
        {"UTF-8, the last line a header once it has its break", kCodec, "\xEF\xBB\xBF[s]\r\n[t\xF3]\xF3", u"s",
         "\xEF\xBB\xBF[s]\r\nk=v\r\n[t\xF3]\xF3\r\n"},
        {"ANSI, a lead byte cut from its trail byte", doubleByte, "[s]\r\nName=Caf\x82", u"s",
         "[s]\r\nName=Caf\x82\r\nk=v\r\n"},
        {"ANSI, the line is a comment", doubleByte, "[s]\r\n; \x82", u"s", "[s]\r\nk=v\r\n; \x82"},
    };
    for (const auto& c : cases) {
        IniDocument doc = IniDocument::Parse(c.bytes, c.codec);
        const IniEncoding encoding = doc.Encoding();
        const std::u16string name = doc.ReadString(u"s", u"Name", u"-");
        doc.WriteString(c.section, u"k", u"v");
        EXPECT_EQ(doc.Serialize(), c.expected) << c.what;
        EXPECT_EQ(doc.Encoding(), encoding) << c.what;
        EXPECT_EQ(doc.ReadString(u"s", u"Name", u"-"), name) << c.what;
    }
}

TEST(IniDocumentTest, AUtf8FileHoldsInMemoryWhatItReadsBackFromDisk) {
    IniDocument doc = Parse("\xEF\xBB\xBF[s]\r\n");
    doc.WriteString(u"s", u"k",
                    u"a\xD800"
                    u"b\xDC00\U0001F3AE");
    EXPECT_EQ(doc.Serialize(),
              "\xEF\xBB\xBF[s]\r\nk=a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xF0\x9F\x8E\xAE\r\n");
    EXPECT_EQ(doc.ReadString(u"s", u"k", u""), u"a\uFFFDb\uFFFD\U0001F3AE");
    EXPECT_EQ(Parse(doc.Serialize()).ReadString(u"s", u"k", u""), doc.ReadString(u"s", u"k", u""));
}

// Every edit leaves the document reading as the file it serializes to would: the same value
// for every key, the same keys in every section. The edits cover what moves lines and sections:
// keys inserted ahead of later sections, a new section after a last line without a break, a
// key that the text before the first header gains, a value that turns its line into a header,
// a key put ahead of the comment that ends the last section (a read still finds the comment by
// its name), and a text that turns an ANSI file into UTF-16.
TEST(IniDocumentTest, EditsKeepEveryReadAsTheFileWouldGiveIt) {
    const std::u16string content =
        u"; top\r\nlead=0\r\n[A]\r\nk=1\r\n\r\n; about B\r\n[B]\r\n[w=old\r\nx=1\r\n"
        u"[a]\r\nk=2\r\nj=3\r\n[ ]\r\ne=1\r\n; end\r\n[E]\r\nf=1\r\n;g=2";
    const struct {
        const char16_t* section;
        const char16_t* key;
        const char16_t* text;
    } edits[] = {
        {u"E", u"f2", u"12"},  // ahead of the comment that ends the file, which a read still finds
        {u"A", u"n", u"2"},
        {u"b", u"y", u"3"},
        {u"a", u"j", u"4"},
        {u"C", u"z", u"5"},
        {u"", u"lead2", u"6"},
        {u"B", u"[w", u"v]"},
        {u"w=v", u"x", u"7"},
        {u"B", u"[k", u"u]"},
        {u"k=u", u"q", u"8"},
        {u"A", u"k", u"9"},
        {u" ", u"e", u"10"},
        {u"A", u"s",
         u"a\xD800"
         u"b"},
        {u"A", u"u", u"\u65e5"},
        {u"C", u"z2", u"11"},
    };
    const char16_t* const sections[] = {u"", u"A", u"B", u"a", u"C", u"w=v", u"k=u", u" ", u"E"};
    const char16_t* const keys[] = {u"lead", u"lead2", u"k", u"n", u"x",  u"y",    u"[w", u"j",
                                    u"z",    u"z2",    u"e", u"q", u"s", u"u", u"[k", u"f", u"f2", u";g"};
    std::string utf8 = "\xEF\xBB\xBF" + ToUtf8(content);
    const struct {
        const char* what;
        std::string bytes;
    } files[] = {{"ANSI", ToUtf8(content)},
                 {"UTF-8", utf8},
                 {"UTF-16", Utf16File(content)},
                 {"UTF-16 big-endian", Utf16BeFile(content)}};
    for (const auto& file : files) {
        IniDocument doc = Parse(file.bytes);
        for (const auto& edit : edits) {
            doc.WriteString(edit.section, edit.key, edit.text);
            const IniDocument reread = Parse(doc.Serialize());
            for (const char16_t* section : sections) {
                const std::string where = std::string(file.what) + " after " + ToUtf8(edit.section) + "/" +
                                          ToUtf8(edit.key) + ", in [" + ToUtf8(section) + "]";
                EXPECT_EQ(KeysOf(doc, section), KeysOf(reread, section)) << where;
                for (const char16_t* key : keys) {
                    EXPECT_EQ(doc.ReadString(section, key, u"-"), reread.ReadString(section, key, u"-"))
                        << where << " " << ToUtf8(key);
                }
            }
        }
        EXPECT_EQ(ToUtf8(doc.ReadString(u"w=v", u"x", u"-")), "7") << file.what;
        EXPECT_EQ(ToUtf8(doc.ReadString(u"C", u"z2", u"-")), "11") << file.what;
    }
}

TEST(IniDocumentTest, KeysAreTheKeysAReadCanReachWithTheirStoredValues) {
    const IniDocument doc = Parse(
        "top=1\r\n[s]\r\n  Name = \"1\" \r\nbare\r\n; c=1\r\nNAME=2\r\n0=\r\nbare=3\r\n[S]\r\nlater=1\r\n"
        "[t]\r\n");
    // One entry per name, and the section's name trimmed: both kept where the platform's key
    // list gives every line and finds only the name as written.
    EXPECT_EQ(KeysOf(doc, u" S "), u"Name=\"1\"|bare|0=|");
    // A NUL after the last line is no key; comments are none either.
    const IniDocument trailingNul = Parse("[s]\r\nname1=val1\r\nname2=\r\nname3\r\nname4=val4\r\n;c=1\r\n\0"s);
    EXPECT_EQ(KeysOf(trailingNul, u"s"), u"name1=val1|name2=|name3|name4=val4|");
    EXPECT_EQ(KeysOf(doc, u""), u"top=1|");
    EXPECT_EQ(KeysOf(doc, u"t"), u"");
    EXPECT_EQ(KeysOf(doc, u"missing"), u"");
}

TEST(IniDocumentTest, LongTextsAreCutOnReading) {
    IniDocument doc(kCodec);
    std::u16string text(kIniTextUnits - 1, u'x');
    text += u"\U0001F3AE";  // a surrogate pair across the limit is not split
    doc.WriteString(u"s", u"k", text);
    const std::u16string read = Parse(doc.Serialize()).ReadString(u"s", u"k", u"");
    EXPECT_EQ(read, std::u16string(kIniTextUnits - 1, u'x'));
}

}  // namespace
}  // namespace tavrin
