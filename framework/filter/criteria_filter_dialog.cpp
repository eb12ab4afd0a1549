#include "criteria_filter_dialog.h"

#include <db/database_error.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavro::framework {

namespace {

enum Column { Conector, Campo, Operador, Valor1, Valor2 };

}  // namespace

QString TF_FiltroGlobal2::criterionStatement() {
    return QStringLiteral("select rpad(' ',2) conector, rpad(' ',30) campo, rpad(' ',15) operador, "
                          "rpad(' ',40) valor1, rpad(' ',40) valor2 from dual where 1 = 0");
}

TF_FiltroGlobal2::TF_FiltroGlobal2(db::Connection* database, QWidget* parent)
    : QDialog(parent), Q_Criterio(database), QryTeste(database), grid_(new ui::Grid(this)) {
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowTitle(QStringLiteral("Filtro"));
    resize(602, 309);
    Q_Criterio.setSql(criterionStatement());
    Q_Criterio.cachedUpdates = true;
    Q_Criterio.onNewRecord = [this](db::Query& rows) {
        rows.fieldByName(QStringLiteral("CONECTOR")).setValue(QStringLiteral("E"));
        rows.fieldByName(QStringLiteral("OPERADOR")).setValue(QStringLiteral("IGUAL"));
        rows.fieldByName(QStringLiteral("CAMPO")).setValue(CampoDefault);
    };
    Q_Criterio.open();
    grid_->setObjectName(QStringLiteral("DBGrid1"));

    auto* navigator = new QHBoxLayout;
    const struct {
        const char* name;
        const char* text;
        QKeySequence key;
        std::function<void()> action;
    } buttons[] = {
        {"btnInserir", "+", QKeySequence(Qt::Key_Insert), [this] { ui::runAction([this] { Q_Criterio.append(); }); }},
        {"btnExcluir", "-", QKeySequence(Qt::CTRL | Qt::Key_Delete),
         [this] {
             ui::runAction([this] {
                 if (Q_Criterio.state() == db::Query::State::Insert)
                     Q_Criterio.cancel();
                 else if (!Q_Criterio.isEmpty())
                     Q_Criterio.deleteRecord();
             });
         }},
    };
    for (const auto& button : buttons) {
        auto* tool = new QToolButton(this);
        tool->setObjectName(QString::fromLatin1(button.name));
        auto* act = new QAction(QString::fromLatin1(button.text), this);
        act->setShortcut(button.key);
        connect(act, &QAction::triggered, this, button.action);
        tool->setDefaultAction(act);
        addAction(act);
        navigator->addWidget(tool);
    }
    navigator->addStretch();
    auto* confirm = new QDialogButtonBox(this);
    QPushButton* ok = confirm->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("B_OK"));
    QPushButton* cancel = confirm->addButton(QStringLiteral("&Cancela"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("B_Cancela"));
    connect(confirm, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(confirm, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(navigator);
    layout->addWidget(grid_, 1);
    layout->addWidget(confirm);
    setUpGrid({});
    grid_->setDataset(&Q_Criterio);
}

bool TF_FiltroGlobal2::operatorIs(int row, const QString& word) const {
    const ui::DatasetModel* model = grid_->datasetModel();
    return model && model->fieldValue(row, Q_Criterio.fieldIndex(QStringLiteral("OPERADOR"))).toString().trimmed() == word;
}

void TF_FiltroGlobal2::setUpGrid(const QStringList& fields) {
    std::vector<ui::GridColumn> columns = {
        {.name = QStringLiteral("CONECTOR"), .fieldName = QStringLiteral("CONECTOR"), .caption = QStringLiteral("Conector"),
         .width = 70, .readOnly = false, .pickList = {QStringLiteral("E"), QStringLiteral("OU")}},
        {.name = QStringLiteral("DBComboBox1"), .fieldName = QStringLiteral("CAMPO"), .caption = QStringLiteral("Campo"),
         .width = 150, .readOnly = false, .pickList = fields},
        {.name = QStringLiteral("OPERADOR"), .fieldName = QStringLiteral("OPERADOR"), .caption = QStringLiteral("Operador"),
         .width = 110, .readOnly = false, .pickList = filterOperators()},
        {.name = QStringLiteral("VALOR1"), .fieldName = QStringLiteral("VALOR1"), .caption = QStringLiteral("Valor"),
         .width = 120, .readOnly = false,
         .editableWhen = [this](int row) { return !operatorIs(row, QStringLiteral("NULO")); }},
        {.name = QStringLiteral("VALOR2"), .fieldName = QStringLiteral("VALOR2"), .caption = QStringLiteral("Até"),
         .width = 120, .readOnly = false,
         .editableWhen = [this](int row) { return operatorIs(row, QStringLiteral("ENTRE")); }},
    };
    grid_->setColumns(std::move(columns));
    if (grid_->datasetModel())
        grid_->datasetModel()->onCellWritten = [this](int column) { applyOperatorRule(column); };
}

void TF_FiltroGlobal2::applyOperatorRule(int column) {
    if (column != Operador)
        return;
    const QString word = Q_Criterio.fieldByName(QStringLiteral("OPERADOR")).asString().trimmed();
    if (word == u"NULO")
        Q_Criterio.fieldByName(QStringLiteral("VALOR1")).clear();
    if (word != u"ENTRE")
        Q_Criterio.fieldByName(QStringLiteral("VALOR2")).clear();
}

std::vector<Criterion> TF_FiltroGlobal2::criteriaOf(db::Query& rows) {
    std::vector<Criterion> criteria;
    if (!rows.isActive())
        return criteria;
    rows.checkBrowseMode();
    for (rows.first(); !rows.eof(); rows.next())
        criteria.push_back({rows.fieldByName(QStringLiteral("CONECTOR")).asString(),
                            rows.fieldByName(QStringLiteral("CAMPO")).asString(),
                            rows.fieldByName(QStringLiteral("OPERADOR")).asString(),
                            rows.fieldByName(QStringLiteral("VALOR1")).asString(),
                            rows.fieldByName(QStringLiteral("VALOR2")).asString()});
    return criteria;
}

void TF_FiltroGlobal2::Filtro(db::Query& MTable) {
    QStringList fields;
    for (int i = 0; i < MTable.fieldCount(); ++i)
        fields << MTable.field(i).fieldName();
    CampoDefault = fields.value(0);
    setUpGrid(fields);
    ParametersValues = MTable.params;
    if (!Q_Criterio.isEmpty())
        Q_Criterio.first();
    OK = false;
    struct ClearParameters {
        db::Parameters& values;
        ~ClearParameters() { values.clear(); }
    } clearAtEnd{ParametersValues};
    if (exec() != QDialog::Accepted)
        return;
    const std::optional<FilteredStatement> statement =
        filteredStatement(MTable.sql, criteriaOf(Q_Criterio), [&MTable](const QString& name) {
            const db::Field* field = MTable.findField(name);
            return field ? field->fieldClass() : db::FieldClass::String;
        });
    if (!statement) {
        ui::Dialogs::messageDialog(kInvalidDateMessage, ui::DialogKind::Error, {ui::DialogButton::Ok});
        return;
    }
    bool passed = false;
    try {
        QryTeste.close();
        QryTeste.sql = statement->test;
        QryTeste.params = ParametersValues;
        QryTeste.open();
        passed = QryTeste.isActive();
    } catch (const db::DatabaseError&) {
        passed = false;
    }
    QryTeste.close();
    if (!passed) {
        ui::Dialogs::messageDialog(QStringLiteral("Erro no Critério de Seleção!"), ui::DialogKind::Error,
                                   {ui::DialogButton::Ok});
        return;
    }
    MTable.close();
    MTable.sql = statement->lines;
    MTable.params = ParametersValues;
    MTable.open();
    OK = true;
}

}  // namespace zavro::framework
