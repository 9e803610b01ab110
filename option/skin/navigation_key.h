#pragma once
// The keys that move a value on the colour bar and a point on the colour plane.

namespace tavrin {

enum class NavigationKey { PageUp, PageDown, End, Home, Left, Right, Up, Down };

}  // namespace tavrin
