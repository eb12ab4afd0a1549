/*
 * Builds the row of controls for a word search and turns their state into one WHERE line. The
 * owning dialog fills the columns with setColumns once its query is open, then calls condition()
 * for each search, which passes the current texts on to searchCondition.
 */
#include "search_bar.h"

#include <QHBoxLayout>
#include <QRadioButton>

namespace zavro::framework {

SearchBar::SearchBar(const QStringList& operators, QWidget* parent)
    : QWidget(parent), ComboBox1(new ui::ComboBox(this)), ComboBox2(new ui::ComboBox(this)),
      Word_Search(new ui::Edit(this)), RadioMaiuscula(new QRadioButton(QStringLiteral("&Maiúsculas"), this)),
      RadioMinuscula(new QRadioButton(QStringLiteral("Mi&núsculas"), this)),
      RadioIdentico(new QRadioButton(QStringLiteral("&Idêntico"), this)) {
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(operators);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setMinimumWidth(120);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(ComboBox1, 2);
    layout->addWidget(ComboBox2, 1);
    layout->addWidget(Word_Search, 3);
    layout->addWidget(RadioMaiuscula);
    layout->addWidget(RadioMinuscula);
    layout->addWidget(RadioIdentico);
}

// Clearing first lets a reopened dialog replace the columns of its previous query.
void SearchBar::setColumns(const QStringList& names) {
    ComboBox1->clear();
    ComboBox1->addItems(names);
}

// Upper case is the fallback as well as the choice checked at construction.
LetterCase SearchBar::letterCase() const {
    if (RadioMinuscula->isChecked())
        return LetterCase::Lower;
    if (RadioIdentico->isChecked())
        return LetterCase::AsTyped;
    return LetterCase::Upper;
}

// The operator's text goes on as it stands, so each entry must be a word Predicado knows or a
// valid SQL operator.
QString SearchBar::condition() const {
    return searchCondition(ComboBox1->currentText(), letterCase(), ComboBox2->currentText(), Word_Search->text());
}

}  // namespace zavro::framework
