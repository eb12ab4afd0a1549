#pragma once

#include "search_statement.h"

#include <ui/control_kinds.h>

#include <QWidget>

class QRadioButton;

namespace zavro::framework {

// The word-search bar of the search dialogs: the column, the operator, the
// text and the letter case; it writes the condition line of the search.
class SearchBar : public QWidget {
public:
    SearchBar(const QStringList& operators, QWidget* parent);

    // Offers the columns (field names) to search in.
    void setColumns(const QStringList& names);
    QString condition() const;

    ui::ComboBox* ComboBox1;
    ui::ComboBox* ComboBox2;
    ui::Edit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;

private:
    LetterCase letterCase() const;
};

}  // namespace zavro::framework
