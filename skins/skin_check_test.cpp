// The skin check: runs the generator into a temporary folder and holds its output against what
// the windows read (skin_reads.cpp): every key present and inside its window's picture, the
// five pictures of a window of one size, white outside the outline, named masks as large as
// their buttons, pages and panels as large as their host rectangles, text places left plain;
// all of it in the skin set of every display scale, and each scaled set the 100 % set with its
// rectangles and pictures scaled.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "common/display_scale.h"
#include "option/settings/key_code.h"
#include "testing/skin_file_reader.h"
#include "testing/skin_reads.h"

extern char** environ;

namespace tavrin::skins {
namespace {

const char* const kStates[] = {"Mask", "Normal", "Over", "Down", "Disable"};

bool Intersects(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const Box& inner, int width, int height) {
    return inner.left >= 0 && inner.top >= 0 && inner.right <= width && inner.bottom <= height &&
           inner.left < inner.right && inner.top < inner.bottom;
}

bool SameSize(const Box& a, const Box& b) {
    return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

std::string Describe(const Box& b) {
    return "(" + std::to_string(b.left) + "," + std::to_string(b.top) + ")-(" + std::to_string(b.right) +
           "," + std::to_string(b.bottom) + ")";
}

// A 100 % box at a display scale, by the edge-rounding rule.
Box ScaledBox(DisplayScale scale, const Box& b) {
    return {scale.Px(b.left), scale.Px(b.top), scale.Px(b.right), scale.Px(b.bottom)};
}

std::string SetFolderName(DisplayScale scale) {
    const std::u16string name = SkinSetFolderName(scale);
    return std::string(name.begin(), name.end() - 1);  // without the backslash
}

// The generator's output: the skin sets below root, the icons in root/icons and the plain skin in
// root/plain. ctest runs each case as a process of its own, so the output is made once in the
// build folder for all of them, under a lock, and made again only when the generator is newer
// than it. Empty when the generator failed.
const std::string& GeneratedRoot() {
    static const std::string root = []() -> std::string {
        namespace fs = std::filesystem;
        const fs::path folder = TAVRIN_SKIN_CHECK_OUTPUT;
        const fs::path stamp = folder.string() + ".stamp";
        std::error_code error;
        fs::create_directories(folder.parent_path(), error);
        const int lock = open((folder.string() + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
        if (lock < 0 || flock(lock, LOCK_EX) != 0) return std::string();
        const auto fresh = [&] {
            std::error_code e;
            const auto made = fs::last_write_time(stamp, e);
            return !e && made >= fs::last_write_time(TAVRIN_SKIN_GENERATOR, e) && !e;
        };
        bool ok = fresh();
        if (!ok) {
            fs::remove(stamp, error);
            fs::remove_all(folder, error);
            fs::create_directories(folder, error);
            const std::string out = folder.string();
            const std::string icons = out + "/icons";
            const std::string plain = out + "/plain";
            const char* argv[] = {TAVRIN_SKIN_GENERATOR, "--skin-sets",   out.c_str(),   "--icons",
                                  icons.c_str(),         "--plain-skins", plain.c_str(), nullptr};
            pid_t pid = 0;
            int status = 0;
            ok = posix_spawn(&pid, TAVRIN_SKIN_GENERATOR, nullptr, nullptr, const_cast<char* const*>(argv),
                             environ) == 0 &&
                 waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (ok) ok = static_cast<bool>(std::ofstream(stamp) << "made\n");
        }
        flock(lock, LOCK_UN);
        close(lock);
        return ok ? folder.string() : std::string();
    }();
    return root;
}

// The checks of one skin set, the set of the display scale that the test's parameter names.
class SkinCheck : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ASSERT_FALSE(GeneratedRoot().empty()) << "generator failed"; }

    static std::string Root() { return GeneratedRoot(); }
    static DisplayScale Scale() { return DisplayScale{GetParam()}; }
    static std::string SetPath(DisplayScale scale, const std::string& relative) {
        return Root() + "/" + SetFolderName(scale) + "/" + relative;
    }
    static std::string SkinPath(const std::string& relative) { return SetPath(Scale(), relative); }
    static std::string Folder(const WindowReads& w) {
        const auto slash = w.iniPath.rfind('/');
        return SkinPath(slash == std::string::npos ? "" : w.iniPath.substr(0, slash + 1));
    }

    static std::optional<Picture> StatePicture(const WindowReads& w, const char* state) {
        const auto name = ReadIniValue(SkinPath(w.iniPath), "SCREEN", state);
        if (!name || name->empty()) return std::nullopt;
        return ReadBmp(Folder(w) + *name);
    }

    static std::map<int, Box> KeyBoxes(const WindowReads& w) {
        std::map<int, Box> boxes;
        for (const KeyRead& k : w.keys) {
            const auto value = ReadIniValue(SkinPath(w.iniPath), "BUTTONPOS", std::to_string(k.key));
            boxes[k.key] = value ? ParsePositionBox(*value) : Box{};
        }
        return boxes;
    }

    static const WindowReads& Reads(const std::string& window) {
        static const std::vector<WindowReads> all = AllWindowReads();
        for (const WindowReads& w : all) {
            if (w.window == window) return w;
        }
        throw std::runtime_error("no such window " + window);
    }
};

std::string ScaleName(const ::testing::TestParamInfo<int>& scale) { return std::to_string(scale.param); }

INSTANTIATE_TEST_SUITE_P(EveryScale, SkinCheck, ::testing::ValuesIn(kSkinScalePercents), ScaleName);

// The checks of the shipped files as a whole and of the icons, which are drawn once.
class SkinFiles : public SkinCheck {};
INSTANTIATE_TEST_SUITE_P(Shipped, SkinFiles, ::testing::Values(100), ScaleName);

TEST_P(SkinCheck, EveryWindowHasItsFivePicturesOfOneSizeAndItsKeysInsideThem) {
    for (const WindowReads& w : AllWindowReads()) {
        SCOPED_TRACE(w.window);
        std::ifstream ini(SkinPath(w.iniPath), std::ios::binary);
        ASSERT_TRUE(ini) << w.iniPath << " missing";
        const std::string text((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c > 0; }))
            << "the profile-string reader needs plain ASCII";

        const auto normal = StatePicture(w, "Normal");
        ASSERT_TRUE(normal.has_value());
        for (const char* state : kStates) {
            const auto picture = StatePicture(w, state);
            ASSERT_TRUE(picture.has_value()) << state;
            EXPECT_EQ(picture->width, normal->width) << state;
            EXPECT_EQ(picture->height, normal->height) << state;
        }
        for (const KeyRead& k : w.keys) {
            const auto value = ReadIniValue(SkinPath(w.iniPath), "BUTTONPOS", std::to_string(k.key));
            ASSERT_TRUE(value.has_value()) << "key " << k.key << " missing";
            const std::string name = value->substr(0, value->find(','));
            EXPECT_FALSE(name.empty()) << "key " << k.key;
            EXPECT_LE(name.size(), 39u) << "key " << k.key;
            const Box box = ParsePositionBox(*value);
            EXPECT_TRUE(Inside(box, normal->width, normal->height))
                << "key " << k.key << " at " << Describe(box);
        }
    }
}

// The shipped skin in its compact files against the same skin with every picture in its own
// 24-bit file: the same pixels under every name a window reads, no two files of a folder alike
// (a key names the one file instead), and the whole skin within the installed size it may take.
TEST_P(SkinFiles, CompactFilesHoldThePlainPicturesOnceEachWithinEightMegabytes) {
    const std::string plainRoot = Root() + "/plain/";
    auto expectSamePixels = [](const std::optional<Picture>& compact, const std::optional<Picture>& plain) {
        ASSERT_TRUE(compact.has_value());
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(compact->width, plain->width);
        EXPECT_EQ(compact->height, plain->height);
        EXPECT_TRUE(compact->rgb == plain->rgb);
    };
    for (const WindowReads& w : AllWindowReads()) {
        SCOPED_TRACE(w.window);
        const std::string folder = w.iniPath.substr(0, w.iniPath.rfind('/') + 1);
        for (const char* state : kStates) {
            SCOPED_TRACE(state);
            const auto plainName = ReadIniValue(plainRoot + w.iniPath, "SCREEN", state);
            ASSERT_TRUE(plainName.has_value());
            expectSamePixels(StatePicture(w, state), ReadBmp(plainRoot + folder + *plainName));
        }
        for (const NamedMaskRead& m : w.namedMasks) {
            SCOPED_TRACE(m.file);
            expectSamePixels(ReadBmp(Folder(w) + m.file), ReadBmp(plainRoot + folder + m.file));
        }
    }
    expectSamePixels(ReadBmp(SkinPath("slider.bmp")), ReadBmp(plainRoot + "slider.bmp"));

    std::map<std::string, std::string> seen;  // folder and bytes -> file
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SkinPath(""))) {
        if (!entry.is_regular_file()) continue;
        total += entry.file_size();
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto [first, isNew] =
            seen.try_emplace(entry.path().parent_path().string() + "\n" + bytes, entry.path().string());
        EXPECT_TRUE(isNew) << entry.path() << " repeats " << first->second;
    }
    EXPECT_LE(total, 8'000'000u);
}

// Every file of a folder and below, by its path relative to the folder.
std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

struct IniEntry {
    std::string section;
    std::string key;
    std::string value;
};

// Every entry of an ini file in its order.
std::vector<IniEntry> IniEntries(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<IniEntry> entries;
    std::string section;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            section = line.substr(1, line.find(']') - 1);
        } else if (const auto equals = line.find('='); equals != std::string::npos) {
            entries.push_back({section, line.substr(0, equals), line.substr(equals + 1)});
        }
    }
    return entries;
}

// The sets of the other scales, each held against the 100 % set.
class ScaledSkinSet : public SkinCheck {};
INSTANTIATE_TEST_SUITE_P(EveryScale, ScaledSkinSet,
                         ::testing::ValuesIn(std::begin(kSkinScalePercents) + 1, std::end(kSkinScalePercents)),
                         ScaleName);

TEST_P(ScaledSkinSet, HasTheFilesAndKeysOfTheHundredPercentSetWithItsRectanglesAndPicturesScaled) {
    const DisplayScale unscaled{};
    const std::vector<std::string> files = FilesBelow(SetPath(unscaled, ""));
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(FilesBelow(SkinPath("")), files);
    for (const std::string& file : files) {
        if (file.size() < 4 || file.substr(file.size() - 4) != ".ini") continue;
        SCOPED_TRACE(file);
        const std::string folder = file.substr(0, file.rfind('/') + 1);
        const std::vector<IniEntry> original = IniEntries(SetPath(unscaled, file));
        const std::vector<IniEntry> scaled = IniEntries(SkinPath(file));
        ASSERT_EQ(scaled.size(), original.size());
        for (std::size_t i = 0; i < original.size(); ++i) {
            const IniEntry& o = original[i];
            const IniEntry& e = scaled[i];
            SCOPED_TRACE(o.section + " " + o.key);
            ASSERT_EQ(e.section, o.section);
            ASSERT_EQ(e.key, o.key);
            if (o.section == "SCREEN") {
                EXPECT_EQ(e.value, o.value);
                const auto picture = ReadBmp(SetPath(unscaled, folder + o.value));
                const auto drawn = ReadBmp(SkinPath(folder + e.value));
                ASSERT_TRUE(picture.has_value());
                ASSERT_TRUE(drawn.has_value());
                EXPECT_EQ(drawn->width, Scale().Px(picture->width));
                EXPECT_EQ(drawn->height, Scale().Px(picture->height));
                continue;
            }
            // A position entry: the same name and tip, the scaled rectangle.
            EXPECT_EQ(e.value.substr(0, e.value.find(',')), o.value.substr(0, o.value.find(',')));
            EXPECT_EQ(e.value.substr(e.value.rfind(',')), o.value.substr(o.value.rfind(',')));
            const Box box = ParsePositionBox(e.value);
            const Box expected = ScaledBox(Scale(), ParsePositionBox(o.value));
            EXPECT_EQ(Describe(box), Describe(expected)) << e.value;
        }
    }
}

// Every set as compact as the 100 % one: no two files of a folder alike, and all sets together
// within the installed size they may take.
TEST_P(SkinFiles, EverySetHoldsEachPictureOnceAndAllFitTwelveMegabytes) {
    std::uintmax_t total = 0;
    for (const int percent : kSkinScalePercents) {
        SCOPED_TRACE(percent);
        std::map<std::string, std::string> seen;  // folder and bytes -> file
        for (const auto& entry : std::filesystem::recursive_directory_iterator(SetPath(DisplayScale{percent}, ""))) {
            if (!entry.is_regular_file()) continue;
            total += entry.file_size();
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            const auto [first, isNew] =
                seen.try_emplace(entry.path().parent_path().string() + "\n" + bytes, entry.path().string());
            EXPECT_TRUE(isNew) << entry.path() << " repeats " << first->second;
        }
        EXPECT_FALSE(seen.empty());
    }
    EXPECT_LE(total, 12'000'000u);
}

TEST_P(SkinCheck, StatePicturesDifferWhereEveryButtonSits) {
    for (const WindowReads& w : AllWindowReads()) {
        SCOPED_TRACE(w.window);
        const auto normal = StatePicture(w, "Normal");
        ASSERT_TRUE(normal.has_value());
        const std::map<int, Box> boxes = KeyBoxes(w);
        for (const char* state : {"Over", "Down", "Disable"}) {
            const auto picture = StatePicture(w, state);
            ASSERT_TRUE(picture.has_value());
            for (const KeyRead& k : w.keys) {
                const Box b = boxes.at(k.key);
                if (!Inside(b, normal->width, normal->height)) continue;  // reported above
                int differing = 0;
                for (int y = b.top; y < b.bottom; ++y) {
                    for (int x = b.left; x < b.right; ++x) {
                        differing += !std::equal(picture->At(x, y), picture->At(x, y) + 3, normal->At(x, y));
                    }
                }
                if (k.hasLooks) {
                    EXPECT_GT(differing, 0) << "key " << k.key << " looks the same " << state;
                } else {
                    EXPECT_EQ(differing, 0) << "key " << k.key << " is painted by its control; " << state
                                            << " must not change it";
                }
            }
        }
    }
}

TEST_P(SkinCheck, PicturesAreWhiteOutsideTheOutlineAndControlsLieInsideIt) {
    for (const WindowReads& w : AllWindowReads()) {
        SCOPED_TRACE(w.window);
        const auto mask = StatePicture(w, "Mask");
        ASSERT_TRUE(mask.has_value());
        int insideCount = 0;
        for (const char* state : {"Normal", "Over", "Down", "Disable"}) {
            const auto picture = StatePicture(w, state);
            ASSERT_TRUE(picture.has_value());
            int stray = 0;
            for (int y = 0; y < mask->height; ++y) {
                for (int x = 0; x < mask->width; ++x) {
                    if (mask->IsWhite(x, y)) {
                        stray += !picture->IsWhite(x, y);
                    } else {
                        ++insideCount;
                    }
                }
            }
            EXPECT_EQ(stray, 0) << state << " has colour outside the outline";
        }
        EXPECT_GT(insideCount, 0) << "the outline is empty";
        for (const auto& [key, b] : KeyBoxes(w)) {
            if (!Inside(b, mask->width, mask->height)) continue;
            for (int y = b.top; y < b.bottom; ++y) {
                for (int x = b.left; x < b.right; ++x) {
                    ASSERT_FALSE(mask->IsWhite(x, y)) << "key " << key << " reaches outside the outline";
                }
            }
        }
    }
}

TEST_P(SkinCheck, NamedMasksExistAndHaveTheirButtonsSize) {
    for (const WindowReads& w : AllWindowReads()) {
        const std::map<int, Box> boxes = KeyBoxes(w);
        for (const NamedMaskRead& m : w.namedMasks) {
            SCOPED_TRACE(w.window + ": " + m.file);
            const auto mask = ReadBmp(Folder(w) + m.file);
            ASSERT_TRUE(mask.has_value()) << "missing";
            int white = 0;
            for (int y = 0; y < mask->height; ++y) {
                for (int x = 0; x < mask->width; ++x) white += mask->IsWhite(x, y);
            }
            EXPECT_GT(white, 0) << "a shaped button's mask has white outside its shape";
            EXPECT_LT(white, mask->width * mask->height) << "the shape is empty";
            // A mask that several buttons read is as large as the largest of them: at a scale,
            // buttons of one size can come out a pixel apart, and the window system cuts a
            // region off at its button's edge, while a mask short of a button would leave its
            // last row unlit.
            int width = 0;
            int height = 0;
            for (int key : m.keys) {
                const Box b = boxes.at(key);
                width = std::max(width, b.right - b.left);
                height = std::max(height, b.bottom - b.top);
                EXPECT_LE(b.right - b.left, mask->width) << "key " << key;
                EXPECT_LE(b.bottom - b.top, mask->height) << "key " << key;
            }
            EXPECT_EQ(mask->width, width);
            EXPECT_EQ(mask->height, height);
        }
    }
}

TEST_P(SkinCheck, PagesAndPanelsFitTheRectanglesTheyArePlacedOn) {
    const WindowReads& main = Reads("main window");
    const auto mainPicture = StatePicture(main, "Normal");
    ASSERT_TRUE(mainPicture.has_value());
    const auto pageValue =
        ReadIniValue(SkinPath(main.iniPath), "PAGEPOSITION", std::to_string(kPagePositionKey));
    ASSERT_TRUE(pageValue.has_value());
    const Box page = ParsePositionBox(*pageValue);
    EXPECT_TRUE(Inside(page, mainPicture->width, mainPicture->height)) << Describe(page);
    for (const auto& [key, b] : KeyBoxes(main)) {
        EXPECT_FALSE(Intersects(b, page)) << "main window key " << key << " lies under the pages";
    }

    const WindowReads& keyDialog = Reads("key function dialog");
    const Box panel = KeyBoxes(keyDialog).at(kKeyPanelHostKey);
    for (const WindowReads& w : AllWindowReads()) {
        if (w.placement == Placement::TopLevel) continue;
        SCOPED_TRACE(w.window);
        const auto normal = StatePicture(w, "Normal");
        ASSERT_TRUE(normal.has_value());
        const Box host = w.placement == Placement::Page ? page : panel;
        EXPECT_TRUE(SameSize({0, 0, normal->width, normal->height}, host))
            << normal->width << "x" << normal->height << " on " << Describe(host);
    }
}

TEST_P(SkinCheck, TextPlacesAreFreeOfControlsAndPlainEnoughForWhiteText) {
    for (const WindowReads& w : AllWindowReads()) {
        SCOPED_TRACE(w.window);
        const auto normal = StatePicture(w, "Normal");
        ASSERT_TRUE(normal.has_value());
        const std::map<int, Box> boxes = KeyBoxes(w);
        for (const Box& unscaled : w.texts) {
            const Box t = ScaledBox(Scale(), unscaled);
            ASSERT_TRUE(Inside(t, normal->width, normal->height)) << Describe(t);
            for (const auto& [key, b] : boxes) {
                EXPECT_FALSE(Intersects(t, b)) << "key " << key << " covers text " << Describe(t);
            }
            int low[3] = {255, 255, 255};
            int high[3] = {0, 0, 0};
            for (int y = t.top; y < t.bottom; ++y) {
                for (int x = t.left; x < t.right; ++x) {
                    for (int c = 0; c < 3; ++c) {
                        low[c] = std::min<int>(low[c], normal->At(x, y)[c]);
                        high[c] = std::max<int>(high[c], normal->At(x, y)[c]);
                    }
                }
            }
            for (int c = 0; c < 3; ++c) {
                EXPECT_LE(high[c] - low[c], 16) << "text " << Describe(t) << " lies on a busy ground";
                EXPECT_LE(high[c], 80) << "text " << Describe(t) << " lies on a light ground";
            }
        }
    }
}

TEST_P(SkinCheck, ControlsOfAWindowDoNotOverlap) {
    const WindowReads& keyboard = Reads("keyboard map page");
    const int enterKey = 40 + 43;
    const auto enterMask = ReadBmp(Folder(keyboard) + "enter_key_mask.bmp");
    ASSERT_TRUE(enterMask.has_value());
    for (const WindowReads& w : AllWindowReads()) {
        SCOPED_TRACE(w.window);
        const std::map<int, Box> boxes = KeyBoxes(w);
        for (auto a = boxes.begin(); a != boxes.end(); ++a) {
            for (auto b = std::next(a); b != boxes.end(); ++b) {
                if (!Intersects(a->second, b->second)) continue;
                const auto pair = std::make_pair(a->first, b->first);
                if (std::find(w.alternates.begin(), w.alternates.end(), pair) != w.alternates.end()) {
                    continue;
                }
                if (w.window == keyboard.window && (a->first == enterKey || b->first == enterKey)) {
                    // The Enter cap's rectangle may reach over a neighbour only where its shape does not.
                    const Box e = boxes.at(enterKey);
                    const Box o = a->first == enterKey ? b->second : a->second;
                    for (int y = std::max(e.top, o.top); y < std::min(e.bottom, o.bottom); ++y) {
                        for (int x = std::max(e.left, o.left); x < std::min(e.right, o.right); ++x) {
                            ASSERT_TRUE(enterMask->IsWhite(x - e.left, y - e.top))
                                << "the Enter cap covers a neighbour at " << x << "," << y;
                        }
                    }
                    continue;
                }
                ADD_FAILURE() << "keys " << a->first << " and " << b->first << " overlap";
            }
        }
    }
}

// Key positions by the code they send by default, so the check follows the factory key table.
int PositionOf(KeyCode code) {
    for (int k = 0; k < kKeyCount; ++k) {
        if (DefaultKeyTable[k] == code) return k;
    }
    return -1;
}

TEST_P(SkinCheck, KeyboardIsLaidOutInTheFactoryKeyOrder) {
    const std::map<int, Box> boxes = KeyBoxes(Reads("keyboard map page"));
    auto key = [&](int position) { return boxes.at(position + 40); };

    // Rows of the main block as position ranges, top to bottom, each left to right.
    const std::pair<int, int> rows[] = {{0, 15}, {16, 29}, {30, 42}, {44, 56}, {57, 68}, {69, 76}};
    int previousTop = -1;
    for (const auto& [first, last] : rows) {
        SCOPED_TRACE("row from position " + std::to_string(first));
        EXPECT_GT(key(first).top, previousTop);
        previousTop = key(first).top;
        for (int k = first + 1; k <= last; ++k) {
            EXPECT_EQ(key(k).top, key(first).top) << "position " << k;
            EXPECT_GE(key(k).left, key(k - 1).right) << "position " << k;
        }
    }

    // The ISO Enter: over the Tab and Caps rows, right of "]" and of "\", which ends the Caps row.
    const Box enter = key(PositionOf(40));
    const Box backslash = key(PositionOf(49));
    EXPECT_EQ(enter.top, key(PositionOf(43)).top);        // Tab row
    EXPECT_GE(enter.bottom, key(PositionOf(57)).bottom);  // Caps Lock row
    EXPECT_GE(enter.left, key(PositionOf(48)).right);     // right of "]"
    EXPECT_EQ(backslash.top, key(PositionOf(57)).top);    // "\" on the Caps row
    EXPECT_GT(backslash.right, enter.left);               // under the Enter cap's top
    const auto enterMask = ReadBmp(SkinPath("enter_key_mask.bmp"));
    ASSERT_TRUE(enterMask.has_value());
    const int one = Scale().Px(1);
    const int two = Scale().Px(2);
    EXPECT_FALSE(enterMask->IsWhite(one, one));                     // the top spans the width
    EXPECT_TRUE(enterMask->IsWhite(one, enterMask->height - two));  // "\" sits there
    EXPECT_FALSE(enterMask->IsWhite(enterMask->width - two, enterMask->height - two));

    // Navigation block and keypad lie right of the main block, in column order.
    const int mainRight = key(PositionOf(228)).right;  // right Ctrl
    for (int k = 77; k <= 103; ++k) EXPECT_GT(key(k).left, mainRight) << "position " << k;
    EXPECT_EQ(key(PositionOf(73)).top, key(PositionOf(30)).top);     // Insert on the number row
    EXPECT_EQ(key(PositionOf(82)).top, key(PositionOf(225)).top);    // Up on the Shift row
    EXPECT_EQ(key(PositionOf(80)).top, key(PositionOf(44)).top);     // Left on the Space row
    EXPECT_GT(key(PositionOf(83)).left, key(PositionOf(79)).right);  // keypad right of the arrows
    EXPECT_EQ(key(PositionOf(83)).top, key(PositionOf(30)).top);     // Num Lock on the number row
    EXPECT_GT(key(PositionOf(87)).bottom - key(PositionOf(87)).top,
              key(PositionOf(86)).bottom - key(PositionOf(86)).top);  // keypad + is tall
    EXPECT_GT(key(PositionOf(98)).right - key(PositionOf(98)).left,
              key(PositionOf(89)).right - key(PositionOf(89)).left);  // keypad 0 is wide
}

TEST_P(SkinCheck, LightingControlsKeepToTheAreasThePageCoversInBlack) {
    const std::map<int, Box> boxes = KeyBoxes(Reads("lighting page"));
    auto within = [](const Box& inner, const Box& outer) {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    };
    const Box grid = ScaledBox(Scale(), kLightingGrid);
    const Box choice = ScaledBox(Scale(), kLightingChoice);
    const Box slider = ScaledBox(Scale(), kLightingSlider);
    for (int k = 7; k <= 62; ++k) EXPECT_TRUE(within(boxes.at(k), grid)) << "key " << k;
    for (int k = 66; k <= 73; ++k) EXPECT_TRUE(within(boxes.at(k), grid)) << "key " << k;
    EXPECT_TRUE(within(boxes.at(63), choice));
    EXPECT_TRUE(within(boxes.at(64), choice));
    EXPECT_TRUE(within(boxes.at(5), slider));
    for (int k : {1, 2, 3, 4, 65}) {
        for (const Box& area : {grid, choice, slider}) {
            EXPECT_FALSE(Intersects(boxes.at(k), area)) << "always-shown key " << k;
        }
    }

    const auto thumb = ReadBmp(SkinPath("slider.bmp"));
    ASSERT_TRUE(thumb.has_value());
    for (int k : {4, 5}) {
        EXPECT_LE(thumb->height, boxes.at(k).bottom - boxes.at(k).top) << "track " << k;
        EXPECT_LT(thumb->width, boxes.at(k).right - boxes.at(k).left) << "track " << k;
    }
    // The thumb is cut out by the colour of its top-left pixel: the corners carry it, the middle
    // does not.
    const std::uint8_t* key = thumb->At(0, 0);
    auto isKey = [&](int x, int y) { return std::equal(key, key + 3, thumb->At(x, y)); };
    EXPECT_TRUE(isKey(thumb->width - 1, 0));
    EXPECT_TRUE(isKey(0, thumb->height - 1));
    EXPECT_TRUE(isKey(thumb->width - 1, thumb->height - 1));
    EXPECT_FALSE(isKey(thumb->width / 2, thumb->height / 2));
}

struct IconCase {
    const char* file;
    std::vector<int> requiredSizes;
};

TEST_P(SkinFiles, IconsAreIcoFilesWithTheSizesTheProgramsLoad) {
    const IconCase cases[] = {
        {"option.ico", {16, 32, 48}},
        {"osd.ico", {16, 32, 48}},
        {"submenu_arrow.ico", {32}},  // menus draw it at the system icon size
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream file(Root() + "/icons/" + c.file, std::ios::binary);
        ASSERT_TRUE(file);
        const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
        auto le = [&](std::size_t at, int n) {
            std::uint32_t v = 0;
            for (int i = n - 1; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
            return v;
        };
        ASSERT_GE(b.size(), 6u);
        EXPECT_EQ(le(0, 2), 0u);
        EXPECT_EQ(le(2, 2), 1u);
        const std::uint32_t count = le(4, 2);
        std::vector<int> sizes;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t entry = 6 + 16 * i;
            const int size = b.at(entry) == 0 ? 256 : b.at(entry);
            const std::uint32_t bytes = le(entry + 8, 4);
            const std::uint32_t offset = le(entry + 12, 4);
            ASSERT_LE(std::size_t{offset} + bytes, b.size()) << "image " << i;
            // Each image: a bitmap header of twice the height (colour rows and AND-mask rows).
            EXPECT_EQ(le(offset, 4), 40u);
            EXPECT_EQ(static_cast<int>(le(offset + 4, 4)), size);
            EXPECT_EQ(static_cast<int>(le(offset + 8, 4)), 2 * size);
            EXPECT_EQ(le(offset + 14, 2), 32u);
            const std::uint32_t expected = 40 + size * size * 4 + (size + 31) / 32 * 4 * size;
            EXPECT_EQ(bytes, expected) << "image " << i;
            sizes.push_back(size);
        }
        for (int size : c.requiredSizes) {
            EXPECT_NE(std::find(sizes.begin(), sizes.end(), size), sizes.end()) << size;
        }
    }
}

// The event list leaves magenta out when it draws a line's marker, in a room of 16 x 16 at the
// line's left.
TEST_P(SkinFiles, EventMarkersAreSixteenPixelBitmapsOnMagentaThatTellTheLineKindsApart) {
    const char* const files[] = {"event_key_pressed.bmp", "event_key_released.bmp", "event_mouse_button.bmp",
                                 "event_delay.bmp"};
    std::vector<std::vector<bool>> inks;
    for (const char* name : files) {
        SCOPED_TRACE(name);
        const auto marker = ReadBmp(Root() + "/icons/" + name);
        ASSERT_TRUE(marker.has_value());
        ASSERT_EQ(marker->width, 16);
        ASSERT_EQ(marker->height, 16);
        std::vector<bool> ink;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const std::uint8_t* p = marker->At(x, y);
                ink.push_back(!(p[0] == 255 && p[1] == 0 && p[2] == 255));
            }
        }
        for (const int corner : {0, 15, 16 * 15, 16 * 16 - 1}) EXPECT_FALSE(ink[corner]) << "corner " << corner;
        EXPECT_GE(std::count(ink.begin(), ink.end(), true), 20) << "too little drawn to be seen";
        for (std::size_t other = 0; other < inks.size(); ++other)
            EXPECT_NE(ink, inks[other]) << "has the shape of " << files[other];
        inks.push_back(ink);
    }
}

}  // namespace
}  // namespace tavrin::skins
