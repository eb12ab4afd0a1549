#pragma once

#include <db/query.h>
#include <ui/control_kinds.h>

#include <QDialog>

class QCheckBox;
class QListWidget;

namespace zavro::framework {

// One parameter of the browse query kept while the older filter works.
struct FilterParameter {
    db::Value value;
    QString name;
    db::Value::Type dataType = db::Value::Type::Null;
};

// The filter of the older browse form: a criterion the user types freely
// (buttons append comparisons on the chosen field) and an ordering; the
// statement is proved by an always-false test and handed back to the caller.
class TF_FiltroGlobal : public QDialog {
public:
    explicit TF_FiltroGlobal(db::Connection* database, QWidget* parent = nullptr);

    db::Query* MTable = nullptr;
    QString StrWhere;
    QString ResultCommand;
    int ParametersCount = 0;
    std::vector<FilterParameter> ParametersValues;
    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;

    ui::Memo* MemoWhere;
    QListWidget* ListFieldWhere;
    QListWidget* ListFieldOrder;
    QListWidget* ListFieldOrderSelect;
    QCheckBox* Decrescente;

    // The statement to apply (the current one when cancelled). Hidden, it
    // builds and proves the statement from what the caller set.
    QString Filtro(db::Query& MainTable, bool Oculto);

    // One comparison on the chosen field; the value is asked for.
    void Expressao(const QString& titulo, const QString& operador);
    // "Iniciado por" (1), "Contendo" (2), "Finalizado por" (3) on the chosen field.
    void ExpressaoLike(int opcao);
    void Periodo();
    void addOrdering();
    void removeOrdering();

private:
    void confirm();
    QStringList orderingEntries() const;
    const db::Field* chosenField() const;
    void append(const QString& text);
    std::optional<QString> askValue(const QString& caption, const db::Field& field);

    db::Query Query1;
};

}  // namespace zavro::framework
