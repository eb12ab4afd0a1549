#pragma once

#include <ui/control_kinds.h>

#include <functional>

namespace zavro::framework {

// A one-line edit for numbers: keeps a fixed number of decimals, takes only
// keys that can form a number, shows the value with thousands separators
// while it does not have the focus, and can hold the focus until the value
// lies in a range.
class TNumEdit : public ui::Edit {
public:
    explicit TNumEdit(QWidget* parent = nullptr);
    ~TNumEdit() override;

    int decimals() const { return decimals_; }
    void setDecimals(int decimals);
    bool ShowSeparator = true;
    // Both 0: no range.
    double MinValue = 0;
    double MaxValue = 0;

    // Reading parses the text (separators and other characters ignored);
    // writing formats it in fixed notation.
    double value() const;
    void setValue(double value);

    // What the control shows while it does not have the focus.
    QString displayedText() const;

    std::function<void(TNumEdit* sender)> OnOutOfRange;
    std::function<void(TNumEdit* sender)> OnEnter;
    std::function<void(TNumEdit* sender)> OnExit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString fixedText(double value) const;
    bool inRange(double value) const;
    bool allSelected() const;
    // True when the key was dealt with here (refused or applied).
    bool typeCharacter(QChar character);

    int decimals_ = 2;
    bool selectOnClick_ = false;
};

}  // namespace zavro::framework
