#pragma once

#include <framework/lookup.h>

#include <QObject>

namespace Ui {
class ParametersDetailFrame;
}

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::ui {
class DBEdit;
}

class QGridLayout;

namespace zavro::purchase_parameters {

// The entry-invoicing and return pages of "Natureza da Operação / Categoria":
// the entry-note categories and natures of operation of the purchase, of its
// complement note (with the note's standard item) and of returns. Its
// controls carry their columns.
class CategoriesTab : public QObject {
public:
    CategoriesTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                  Ui::ParametersDetailFrame& frame, QObject* parent);

    // The standard item's code and description are typed only while "Nomenclatura Padrão" is checked.
    void HabilitaItemComplemento(bool enable);
    // Only an active complement category; another is told and emptied.
    void DBEdit2Exit();

private:
    struct Lookup;
    void layOutEntry(Ui::ParametersDetailFrame& frame);
    void layOutReturns(QWidget* page);
    // A lookup's line in a grid of label and line, its search and exit connected.
    void addLookup(QWidget* parent, QGridLayout* grid, int row, const Lookup& lookup);

    db::Connection* database_;
    db::Query* record_;
    framework::SearchDialogs search_;
    ui::DBEdit* DBEdit2 = nullptr;
    ui::DBEdit* DBEditCodigoItemNfeComplemento = nullptr;
    ui::DBEdit* DBEditDescricaoItemNfeComplemento = nullptr;
};

}  // namespace zavro::purchase_parameters
