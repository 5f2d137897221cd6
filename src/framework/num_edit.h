// TNumEdit: an edit box for numbers. While focused it holds the plain number
// for typing (keys restricted to what a number may hold, the number of
// decimals kept); without the focus it shows the value formatted, with
// thousands separators when asked. Leaving it can check a range.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/edit.h"

// The value with that many decimals and the process's decimal separator, the
// thousands separated when asked ("#,0.00" for two); never "-0".
std::string FormataNumero(long double value, int decimals, bool thousands);

class TNumEdit : public ui::Edit {
 public:
  enum class TAlignment { Left, Right, Center };

  explicit TNumEdit(ui::Component* owner = nullptr, std::string name = {},
                    ui::Control* parent = nullptr);
  ~TNumEdit() override;

  // The number the text holds: its digits and first decimal separator, with
  // the sign of a leading "-"; everything else in the text is ignored.
  long double Value() const;
  // The text becomes the value with Decimals decimals, without thousands
  // separators; a focused box selects it all.
  void SetValue(long double value);

  std::uint8_t Decimals() const { return decimals_; }
  // Rewrites the text from the value with the new count.
  void SetDecimals(std::uint8_t decimals);
  bool ShowSeparator() const { return show_separator_; }
  void SetShowSeparator(bool show) { show_separator_ = show; }
  TAlignment Alignment() const { return alignment_; }
  // A focused box selects its whole text.
  void SetAlignment(TAlignment alignment);

  // The edit's own properties, published again.
  // Kept for the form; the box selects its whole text on entering anyway,
  // and has no height to follow the font.
  bool AutoSelect = true;
  bool AutoSize = true;
  bool HideSelection = true;  // the selection shows only while focused
  enum class TBorderStyle { None, Single };
  TBorderStyle BorderStyle = TBorderStyle::Single;
  bool Ctl3D = true;  // the border drawn with a 3-D look
  int MaxLength() const { return max_length; }
  void SetMaxLength(int length) { max_length = length; }
  bool ReadOnly() const { return read_only; }
  void SetReadOnly(bool value) { read_only = value; }

  // The allowed range; both 0 means no check.
  long double MinValue = 0;
  long double MaxValue = 0;
  // Leaving with a value outside the range: the focus stays; without a
  // handler the box beeps.
  std::function<void(TNumEdit&)> OnOutOfRange;

  // The form's on_enter runs after the text was made plain for typing, its
  // on_exit only when the value is in range.

  // What the box shows: the text while focused; otherwise the value with
  // Decimals decimals, grouped by thousands when ShowSeparator is on.
  std::string DisplayText() const;
  // Shown in grey: the box is disabled.
  bool DisplayGrey() const { return !enabled(); }
  // Without the focus the box draws a one-pixel frame itself: a single
  // border without the 3-D look.
  bool DisplayFrame() const { return BorderStyle == TBorderStyle::Single && !Ctl3D; }
  // The selection as the person sees it: none while unfocused when
  // HideSelection is on.
  std::string VisibleSelection() const;
  // The value as it shows without the focus.
  std::string FormattedValue() const;

  // Times the box beeped at a refused key or value.
  int Beeps() const { return beeps_; }

 protected:
  void handle_key(ui::KeyEvent& e) override;

 private:
  void enter_step() override;
  bool exit_step() override;
  void Beep() { ++beeps_; }
  std::string Fixed(long double value, bool thousands) const;

  std::uint8_t decimals_ = 2;
  bool show_separator_ = true;
  TAlignment alignment_ = TAlignment::Right;
  int beeps_ = 0;
};
