#pragma once

namespace quelvant::ui {

// A modal box that opens in the middle of a mouse click takes the release of that click: the
// window under the box never sees it, and the button pressed stays down.

// Lets go of every held button that repeats its click, before a box opens: otherwise it goes on
// clicking, and so opening boxes, while the box is up.
void ReleaseRepeatingButtons();

// Lets go of buttons still down once no mouse button is held any more, without clicking them: the
// click that moved the focus, and so opened the box, ends there.
void ReleaseStrandedButtons();

}  // namespace quelvant::ui
