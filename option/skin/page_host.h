#pragma once
// What a page of the main window may ask of the window that hosts it. A page edits the current
// profile in place; when an edit reaches further than the page itself (a deleted macro leaves
// keys of every page that carried it), the page asks its host to show the result everywhere.
namespace tavrin {

class PageHost {
public:
    // Every page and the profile selector show the current profile again.
    virtual void RefreshAll() = 0;
    // Only the keyboard map's keys are drawn again, from the current profile's key codes.
    virtual void RefreshAllKeyButtons() = 0;

protected:
    ~PageHost() = default;
};

}  // namespace tavrin
