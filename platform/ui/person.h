// A person's actions on forms, as a test (or a scripted modal turn) plays
// them. Each runs as one event through current_application().dispatch: a
// silent abort ends it quietly, any other failure shows an error box. Each
// returns false when the action did not finish (it failed, or the person
// could not do it: a control that is disabled, hidden or on a hidden form).
#pragma once

#include <string_view>

#include "platform/ui/form.h"
#include "platform/ui/keys.h"

namespace ui {

class ClickButton;
class MenuItem;
class ComboBox;
class Grid;
class CheckBox;
class RadioButton;
class DateEdit;

// Presses a key stroke ("Enter", "Ctrl+N", "F5", "a") on a form: the key
// goes the way Form::key_press describes. A text naming no key fails with
// std::invalid_argument.
bool press(Form& form, std::string_view stroke);
bool press(Form& form, KeyEvent e);
// Types each character of a UTF-8 text as a key press on the form.
bool type(Form& form, std::string_view text);
// Puts the focus on a control (its form's focus moves as with a mouse click).
bool focus(Control& control);
// Focuses the control and types the text after selecting what it holds.
bool type_into(Control& control, std::string_view text);
// Clicks a button; a push button takes the focus first, a tool bar button does not.
bool click(ClickButton& button);
// Clicks a menu item (an enabled, visible one).
bool click(MenuItem& item);
// Picks an item of a combo box from its list (on_change, then on_select).
bool choose(ComboBox& box, int index);
// Picks a date in a date edit from its calendar (a date edit takes no
// keystrokes): `text` in the short date format; one that is no date fails with
// std::invalid_argument before anything is done.
bool pick_date(DateEdit& edit, std::string_view text);
// Clicks a check box or a radio button.
bool click(CheckBox& box);
bool click(RadioButton& button);
// Clicks a grid's column title (with Shift held when `add`); double-clicks
// its current row.
bool click_title(Grid& grid, int column, bool add = false);
bool double_click(Grid& grid);

}  // namespace ui
