#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

namespace zavro::ui {

// One column of a grid over a dataset.
struct GridColumn {
    QString name = {};  // the column's own name, as forms refer to it
    QString fieldName = {};
    QString caption = {};
    int width = 64;
    bool visible = true;
    bool checkBox = false;  // shows "1"/"0" as a tick the user may toggle
    bool readOnly = true;
    // A column the current cell never stands on: moving onto it moves past it.
    bool focusable = true;
    Qt::Alignment headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    int band = -1;  // the band above it in a banded view
    QStringList pickList = {};  // the values a cell is chosen from, in a drop-down
    // The values stored for the drop-down's entries, in their order: the cell
    // shows an entry's text and stores its value. Empty: the text is stored.
    QStringList pickValues = {};
    // Whether a row's cell may be typed in (when the column is not read-only).
    std::function<bool(int row)> editableWhen = nullptr;
    // An ellipsis button in the cell's editor; F3 in the cell clicks it. On a
    // read-only column the value is chosen through the button only: the editor
    // opens for its button and nothing typed is written.
    std::function<void()> onButton = nullptr;
    // Above 0: a memo cell showing its first line, whose drop-down (its
    // button, F4 or Alt+Down) shows the whole text in a pop-up this wide.
    int memoPopupWidth = 0;
};

// A read-only column showing a field under a centred title.
inline GridColumn centredTitleColumn(const QString& field, const QString& caption, int width) {
    return {.name = field, .fieldName = field, .caption = caption, .width = width, .headerAlignment = Qt::AlignCenter};
}

// The colours a grid paints one cell with; an invalid colour keeps the default.
struct CellColours {
    QColor background;
    QColor text;
};

}  // namespace zavro::ui
