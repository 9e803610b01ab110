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
        {"[s]\r\n;c=1\r\n", u"s", u";c", u"none", u"none"},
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

TEST(IniDocumentTest, ValuesTheReaderWouldChangeAreQuotedOnce) {
    const struct {
        const char16_t* text;
        const char* line;
        const char16_t* readBack;
    } cases[] = {
        {u" lead", "k=\" lead\"", u" lead"},
        {u"trail ", "k=\"trail \"", u"trail "},
        {u"\t", "k=\"\t\"", u"\t"},
        {u"\u3000\u540d", "k=\"\u3000\u540d\"", u"\u3000\u540d"},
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
// and a text that turns an ANSI file into UTF-16.
TEST(IniDocumentTest, EditsKeepEveryReadAsTheFileWouldGiveIt) {
    const std::u16string content =
        u"; top\r\nlead=0\r\n[A]\r\nk=1\r\n\r\n; about B\r\n[B]\r\n[w=old\r\nx=1\r\n"
        u"[a]\r\nk=2\r\nj=3\r\n[ ]\r\ne=1\r\n; end";
    const struct {
        const char16_t* section;
        const char16_t* key;
        const char16_t* text;
    } edits[] = {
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
    const char16_t* const sections[] = {u"", u"A", u"B", u"a", u"C", u"w=v", u"k=u", u" "};
    const char16_t* const keys[] = {u"lead", u"lead2", u"k", u"n", u"x", u"y", u"[w", u"j",
                                    u"z",    u"z2",    u"e", u"q", u"s", u"u", u"[k"};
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
    EXPECT_EQ(KeysOf(doc, u" S "), u"Name=\"1\"|bare|0=|");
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
