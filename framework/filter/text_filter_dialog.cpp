#include "text_filter_dialog.h"

#include "filter_statement.h"

#include <framework/search/search_statement.h>

#include <db/database_error.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zavro::framework {

namespace {

const QString kChooseAField = QStringLiteral("Selecione um campo disponível!");
const QString kDesc = QStringLiteral(" desc");
const QString kInvalidDate = QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA");

QStringList itemsOf(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

}  // namespace

TF_FiltroGlobal::TF_FiltroGlobal(db::Connection* database, QWidget* parent) : QDialog(parent), Query1(database) {
    setObjectName(QStringLiteral("F_FiltroGlobal"));
    setWindowTitle(QStringLiteral("Filtro"));
    resize(477, 348);
    auto* tabs = new QTabWidget(this);
    auto* criterion = new QWidget;
    auto* ordering = new QWidget;
    tabs->addTab(criterion, QStringLiteral("Critério de Seleção"));
    tabs->addTab(ordering, QStringLiteral("Classificação"));

    MemoWhere = new ui::Memo(criterion);
    MemoWhere->setObjectName(QStringLiteral("MemoWhere"));
    ListFieldWhere = new QListWidget(criterion);
    ListFieldWhere->setObjectName(QStringLiteral("ListFieldWhere"));
    ListFieldWhere->setSortingEnabled(true);
    auto* pieces = new QGridLayout;
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
        std::function<void()> action;
    } buttons[] = {
        {"SpeedButton3", "=", "Igual", [this] { Expressao(QStringLiteral("Valor igual a"), QStringLiteral("=")); }},
        {"SpeedButton6", "<>", "Diferente", [this] { Expressao(QStringLiteral("Diferente de"), QStringLiteral("<>")); }},
        {"SpeedButton14", "<", "Menor", [this] { Expressao(QStringLiteral("Menor que"), QStringLiteral("<")); }},
        {"SpeedButton16", ">", "Maior", [this] { Expressao(QStringLiteral("Maior que"), QStringLiteral(">")); }},
        {"SpeedButton13", "<=", "Menor ou Igual",
         [this] { Expressao(QStringLiteral("Menor ou igual a"), QStringLiteral("<=")); }},
        {"SpeedButton15", ">=", "Maior ou Igual",
         [this] { Expressao(QStringLiteral("Maior ou igual a"), QStringLiteral(">=")); }},
        {"SpeedButton7", "Iniciado por", "", [this] { ExpressaoLike(1); }},
        {"SpeedButton11", "Contendo", "", [this] { ExpressaoLike(2); }},
        {"SpeedButton10", "Finalizado por", "", [this] { ExpressaoLike(3); }},
        {"SpeedButton12", "Período", "", [this] { Periodo(); }},
        {"SpeedButton9", "E", "", [this] { append(QStringLiteral(" AND ")); }},
        {"SpeedButton8", "OU", "", [this] { append(QStringLiteral(" OR ")); }},
        {"SpeedButton4", "(", "Abre Parênteses", [this] { append(QStringLiteral(" ( ")); }},
        {"SpeedButton5", ")", "Fecha Parênteses", [this] { append(QStringLiteral(" ) ")); }},
        {"SpeedButton1", "&Limpar", "", [this] { MemoWhere->clear(); }},
        {"SpeedButton2", "&Restaurar", "", [this] { MemoWhere->setPlainText(StrWhere); }},
    };
    int at = 0;
    for (const auto& button : buttons) {
        auto* speed = new ui::SpeedButton(criterion);
        speed->setObjectName(QString::fromLatin1(button.name));
        speed->setText(QString::fromUtf8(button.caption));
        speed->setToolTip(QString::fromUtf8(button.hint));
        speed->setFocusPolicy(Qt::NoFocus);
        connect(speed, &QToolButton::clicked, this, [action = button.action] { ui::runAction(action); });
        pieces->addWidget(speed, at / 4, at % 4);
        ++at;
    }
    auto* criterionLayout = new QGridLayout(criterion);
    criterionLayout->addWidget(ListFieldWhere, 0, 0, 2, 1);
    criterionLayout->addLayout(pieces, 0, 1);
    criterionLayout->addWidget(MemoWhere, 1, 1);

    ListFieldOrder = new QListWidget(ordering);
    ListFieldOrder->setObjectName(QStringLiteral("ListFieldOrder"));
    ListFieldOrder->setSortingEnabled(true);
    ListFieldOrderSelect = new QListWidget(ordering);
    ListFieldOrderSelect->setObjectName(QStringLiteral("ListFieldOrderSelect"));
    Decrescente = new QCheckBox(QStringLiteral("Decrescente"), ordering);
    auto* add = new QPushButton(QStringLiteral("&Adiciona >>"), ordering);
    auto* remove = new QPushButton(QStringLiteral("<< &Remove"), ordering);
    connect(add, &QPushButton::clicked, this, [this] { addOrdering(); });
    connect(remove, &QPushButton::clicked, this, [this] { removeOrdering(); });
    connect(ListFieldOrder, &QListWidget::itemDoubleClicked, this, [this] { addOrdering(); });
    connect(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this, [this] { removeOrdering(); });
    auto* orderingLayout = new QGridLayout(ordering);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(add);
    moves->addWidget(remove);
    moves->addWidget(Decrescente);
    moves->addStretch();
    orderingLayout->addWidget(ListFieldOrder, 0, 0);
    orderingLayout->addLayout(moves, 0, 1);
    orderingLayout->addWidget(ListFieldOrderSelect, 0, 2);

    auto* confirmation = new QDialogButtonBox(this);
    QPushButton* ok = confirmation->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("B_OK"));
    QPushButton* cancel = confirmation->addButton(QStringLiteral("&Cancela"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("B_Cancela"));
    connect(confirmation, &QDialogButtonBox::accepted, this, [this] { ui::runAction([this] { confirm(); }); });
    connect(confirmation, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addWidget(confirmation);
}

QString TF_FiltroGlobal::Filtro(db::Query& MainTable, bool Oculto) {
    MTable = &MainTable;
    ParametersValues.clear();
    for (const auto& [name, value] : MainTable.params.entries())
        ParametersValues.push_back({value, name, value.type()});
    ParametersCount = static_cast<int>(ParametersValues.size());
    QStringList fields;
    for (int i = 0; i < MainTable.fieldCount(); ++i)
        fields << MainTable.field(i).fieldName();
    ListFieldWhere->clear();
    ListFieldWhere->addItems(fields);
    const QStringList chosen = itemsOf(ListFieldOrderSelect);
    ListFieldOrder->clear();
    for (const QString& field : fields) {
        if (!chosen.contains(field) && !chosen.contains(field + kDesc))
            ListFieldOrder->addItem(field);
    }
    StrWhere = MemoWhere->toPlainText();
    if (Oculto) {
        confirm();
        return ResultCommand;
    }
    return exec() == QDialog::Accepted ? ResultCommand : MainTable.sqlText();
}

QStringList TF_FiltroGlobal::orderingEntries() const { return itemsOf(ListFieldOrderSelect); }

void TF_FiltroGlobal::confirm() {
    const QString criterion = MemoWhere->toPlainText();
    ResultCommand = filterCommand(SQL_MAINTABLE, criterion, CONDICAO_EXTRA, orderingEntries(), false);
    Query1.close();
    Query1.setSql(filterCommand(SQL_MAINTABLE, criterion, CONDICAO_EXTRA, orderingEntries(), true));
    Query1.params.clear();
    for (const FilterParameter& parameter : ParametersValues)
        Query1.params.set(parameter.name, parameter.value);
    try {
        Query1.open();
        Query1.close();
    } catch (const db::DatabaseError& error) {
        Query1.close();
        ui::Dialogs::messageDialog(QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r") +
                                       error.message(),
                                   ui::DialogKind::Error, {ui::DialogButton::Ok});
        throw db::SilentAbort();
    }
    accept();
}

const db::Field* TF_FiltroGlobal::chosenField() const {
    const QListWidgetItem* item = ListFieldWhere->currentItem();
    return item && MTable ? MTable->findField(item->text()) : nullptr;
}

void TF_FiltroGlobal::append(const QString& text) {
    MemoWhere->moveCursor(QTextCursor::End);
    MemoWhere->insertPlainText(text);
}

std::optional<QString> TF_FiltroGlobal::askValue(const QString& caption, const db::Field& field) {
    const std::optional<QString> typed = ui::Dialogs::inputBox(caption, QString(), QString());
    if (!typed || typed->isEmpty())
        return std::nullopt;
    const std::optional<QString> written = expressionValue(field.fieldClass(), *typed);
    if (!written) {
        ui::Dialogs::messageDialog(kInvalidDate, ui::DialogKind::Error, {ui::DialogButton::Ok});
        throw db::SilentAbort();
    }
    return written;
}

void TF_FiltroGlobal::Expressao(const QString& titulo, const QString& operador) {
    const std::optional<QString> typed = ui::Dialogs::inputBox(titulo, QString(), QString());
    const db::Field* field = chosenField();
    if (!field) {
        ui::Dialogs::messageDialog(kChooseAField, ui::DialogKind::Error, {ui::DialogButton::Ok});
        return;
    }
    if (!typed || typed->isEmpty())
        return;
    const std::optional<QString> written = expressionValue(field->fieldClass(), *typed);
    if (!written) {
        ui::Dialogs::messageDialog(kInvalidDate, ui::DialogKind::Error, {ui::DialogButton::Ok});
        throw db::SilentAbort();
    }
    append(QLatin1Char(' ') + quotedName(field->fieldName()) + QLatin1Char(' ') + operador.trimmed() +
           QLatin1Char(' ') + *written);
}

void TF_FiltroGlobal::ExpressaoLike(int opcao) {
    const db::Field* field = chosenField();
    if (!field)
        throw db::DatabaseError(db::DatabaseError::Category::Other, QStringLiteral("Nenhum campo foi selecionado !"));
    const QString caption = opcao == 1   ? QStringLiteral("Iniciado por")
                            : opcao == 2 ? QStringLiteral("Contendo")
                                         : QStringLiteral("Finalizado por");
    const std::optional<QString> typed = ui::Dialogs::inputBox(caption, QString(), QString());
    if (!typed || typed->isEmpty())
        return;
    const QString value = typed->trimmed();
    const QString pattern = opcao == 1   ? value + QLatin1Char('%')
                            : opcao == 2 ? QLatin1Char('%') + value + QLatin1Char('%')
                                         : QLatin1Char('%') + value;
    append(QLatin1Char(' ') + quotedName(field->fieldName()) + QStringLiteral(" like ") + textLiteral(pattern));
}

void TF_FiltroGlobal::Periodo() {
    const db::Field* field = chosenField();
    if (!field) {
        ui::Dialogs::messageDialog(kChooseAField, ui::DialogKind::Error, {ui::DialogButton::Ok});
        return;
    }
    const std::optional<QString> from = askValue(QStringLiteral("Valor Inicial"), *field);
    if (!from)
        return;
    const std::optional<QString> to = askValue(QStringLiteral("Valor Final"), *field);
    if (!to)
        return;
    append(QLatin1Char(' ') + quotedName(field->fieldName()) + QStringLiteral(" BETWEEN ") + *from +
           QStringLiteral(" AND ") + *to);
}

void TF_FiltroGlobal::addOrdering() {
    QListWidgetItem* item = ListFieldOrder->currentItem();
    if (!item)
        return;
    ListFieldOrderSelect->addItem(item->text() + (Decrescente->isChecked() ? kDesc : QString()));
    delete item;
}

void TF_FiltroGlobal::removeOrdering() {
    QListWidgetItem* item = ListFieldOrderSelect->currentItem();
    if (!item)
        return;
    QString field = item->text();
    if (field.endsWith(kDesc))
        field.chop(kDesc.size());
    ListFieldOrder->addItem(field);
    delete item;
}

}  // namespace zavro::framework
