#pragma once
// The data a skin is made from: one WindowLayout per SkinIni file, listing the window's size,
// its background panels, its controls (written to "BUTTONPOS") and the places where the program
// paints text, which the artwork keeps plain.
#include <cstdint>
#include <string>
#include <vector>

#include "common/display_scale.h"

namespace tavrin::skins {

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
};

// Layouts are in the pixels of 100 %; the painters draw them at any display scale into pictures
// of the scaled size, and the SkinIni files name the scaled rectangles.
inline Rect Scaled(DisplayScale scale, const Rect& r) {
    const int x = scale.Px(r.x);
    const int y = scale.Px(r.y);
    return {x, y, scale.Px(r.Right()) - x, scale.Px(r.Bottom()) - y};
}

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

// How a control's place is drawn in the four state pictures.
enum class Look {
    Push,         // captioned push button
    Choice,       // one-of-many button with a lamp at its left end (captions start 25 px in)
    Dropdown,     // push button with a chevron at its left end
    Check,        // square check box without caption
    Lamp,         // small round indicator button (row selectors and row toggles)
    Segment,      // profile selector: a segment of a bar, lit when on
    PageTab,      // region button: page tab with an arrow tip toward the page
    Pill,         // region button: rounded pill
    Icon,         // small square button carrying a glyph
    Logo,         // decoration carrying the product mark
    KeyCap,       // keyboard key cap without legend
    EnterKey,     // the ISO-shaped Enter cap (its outline is a mask file)
    Swatch,       // colour swatch button: only a rim of the picture shows around the colour
    Preset,       // fixed colour chip
    CaptureBox,   // wide toggle field that shows captured keys
    Well,         // area a control paints itself (list, edit, colour plane, panel host)
    SpinBox,      // number field: edit well with up and down arrows at its right
    SliderTrack,  // slider groove; the thumb is "slider.bmp"
    Label,        // read-only value field
};

enum class Glyph { None, Close, Minimise, Help, Web, Macro, Folder, Record, Keyboard, Gear, Bulb };

struct Control {
    int key = 0;
    std::string name;
    Rect rect;
    std::string tip;
    Look look = Look::Push;
    Glyph glyph = Glyph::None;
    Rgb colour;  // well background, preset chip colour, or lamp colour
};

enum class PanelKind {
    Header,   // title band of a dialog
    Card,     // raised group box
    Black,    // area the program may cover with black; kept black so nothing jumps
    Plate,    // keyboard case around the key caps
    Footer,   // status band at the bottom of the main window
    Rule,     // thin separator line (height 1)
    Warning,  // warning sign of the confirmation dialog
    Swatches  // colour dots, decoration of the colour dialog header
};

struct Panel {
    PanelKind kind = PanelKind::Card;
    Rect rect;
};

// A place where the program paints text; the artwork keeps it flat.
struct TextPlace {
    std::string what;
    Rect rect;
};

enum class Outline { Rounded, Rectangle };

// A further section of position entries ("name,x,y,w,h,") by key.
struct Position {
    std::string key;
    std::string name;
    Rect rect;
};
struct Section {
    std::string name;
    std::vector<Position> positions;
};

// A region button's outline file, made from the shape of the control under that key.
// The file is drawn as large as the largest of the buttons that read it: at a scale, buttons of
// one size can come out a pixel apart.
struct RegionMask {
    int key = 0;
    std::string file;
    std::vector<int> alsoReadBy;  // further keys whose buttons take their outline from the file
};

struct WindowLayout {
    std::string iniName;        // file name of the SkinIni
    bool buttonFolder = false;  // in the "Button" subfolder of the skin folder
    std::string pictureStem;    // pictures are <stem>_mask.bmp, <stem>_normal.bmp, ...
    int width = 0;
    int height = 0;
    Outline outline = Outline::Rectangle;
    Rgb base;  // window background colour
    std::vector<Panel> panels;
    std::vector<Control> controls;
    std::vector<TextPlace> textPlaces;
    std::vector<Section> extraSections;
    std::vector<RegionMask> regionMasks;  // written once per file, from the first key naming it
};

// The shared palette: menus, lists and captions of the program use these colours.
namespace colours {
inline constexpr Rgb kBase{18, 18, 18};
inline constexpr Rgb kWindow{24, 25, 27};
inline constexpr Rgb kCard{31, 33, 36};
inline constexpr Rgb kHeader{28, 30, 33};
inline constexpr Rgb kAccent{53, 95, 119};
inline constexpr Rgb kAccentBright{52, 120, 162};
inline constexpr Rgb kHighlight{68, 191, 255};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kEditLight{230, 230, 230};
inline constexpr Rgb kEditGrey{77, 77, 77};
}  // namespace colours

// Every window of the skin, in the order the generator writes them.
std::vector<WindowLayout> AllWindowLayouts();

// The layouts by window (one source file each).
WindowLayout MainWindowLayout();
WindowLayout KeyboardPageLayout();
WindowLayout AdvancedPageLayout();
WindowLayout LightingPageLayout();
WindowLayout MacroManagerLayout();
WindowLayout ColourSelectLayout();
WindowLayout ProfileDialogLayout();
WindowLayout ConfirmDialogLayout();
WindowLayout KeyFunctionDialogLayout();
std::vector<WindowLayout> KeyFunctionPanelLayouts();

// The ISO Enter cap in its own rectangle: the top part spans the whole width over topHeight
// rows; below it only the part from footIndent to the right edge belongs to the cap.
struct EnterShape {
    int footIndent = 0;
    int topHeight = 0;
};
EnterShape EnterKeyShape();

// Geometry shared between windows.
inline constexpr Rect kPageArea{230, 110, 820, 380};    // main window "PAGEPOSITION"
inline constexpr Rect kKeyPanelArea{10, 98, 300, 200};  // key function dialog, key "4"

}  // namespace tavrin::skins
