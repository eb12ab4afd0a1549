/*
 * Runs a search window over a caller's SQL and returns the values of the chosen rows. Open wraps
 * the SQL, opens it once to learn its fields, binds them to a fixed set of grid columns, runs a
 * first search and then waits for the user; search rebuilds the statement from the search bar and
 * the active/inactive boxes each time. In multi-select mode the rows carry a tick field that the
 * buttons, a double click and chosenValues share. The caller fills parametrosPesquisa before Open,
 * which clears it again at the end.
 */
#include "multi_select_search_dialog.h"

#include <ui/dialogs.h>
#include <ui/error_reporting.h>

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace zavro::framework {

namespace {

// Name of the tick field that the caller's SQL has to supply in multi-select mode; it holds 1 for
// a ticked row.
const QString kSelection = QStringLiteral("SEL");
// The tick column, nine field columns, and the hidden active flag.
constexpr int kFieldColumns = 9;
constexpr int kActiveColumn = kFieldColumns + 1;
const QColor kSelectedBackground(10, 36, 106);

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(db::Connection* database, QWidget* parent)
    : SearchDialogFrame(database, parent, ListKind::GridPack) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    resize(526, 380);
    query_.cachedUpdates = true;  // ticks live in memory only
    auto* panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    searchBar_ = new SearchBar({QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                                QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                                QStringLiteral(">="), QStringLiteral("<>")},
                               Panel1);
    panel->addWidget(searchBar_);
    pnlAtivo = new QWidget(searchBar_);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto* active = new QHBoxLayout(pnlAtivo);
    active->setContentsMargins(0, 0, 0, 0);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    active->addWidget(chkAtivos);
    active->addWidget(chkInativos);
    searchBar_->layout()->addWidget(pnlAtivo);
    for (QCheckBox* box : {chkAtivos, chkInativos})
        connect(box, &QCheckBox::clicked, this, [this] { runSearchAction([this] { search(); }); });

    B_Localiza = addToolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"));
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);
    connect(B_Localiza, &QToolButton::clicked, this, [this] { runSearchAction([this] { search(); }); });
    connect(searchBar_->Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& text) { B_Localiza->setEnabled(!text.isEmpty()); });
    Pesquisar1 = addMenuItem(QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"), QKeySequence(Qt::Key_F3));
    connect(Pesquisar1, &QAction::triggered, this, [this] { runSearchAction([this] { search(); }); });
    // goOn is true for no row or one row, and stays false if the search throws. A single hit is
    // confirmed at once and may have closed the window, so the focus moves only while it is still
    // showing.
    searchOnEnter(searchBar_->Word_Search, [this] {
        bool goOn = false;
        runSearchAction([this, &goOn] { goOn = search(); });
        if (goOn && !isHidden())
            listView_->setFocus();
    });

    pnlMultiplasSelecao = new QWidget(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto* buttons = new QHBoxLayout(pnlMultiplasSelecao);
    const struct {
        const char* name;
        const char* hint;
        void (TF_PesquisaGlobal5Report::*action)();
    } selections[] = {{"b_SelecionarTodos", "Selecionar Todos", &TF_PesquisaGlobal5Report::selectAll},
                      {"b_DesmarcarTodos", "Desmarcar Todos", &TF_PesquisaGlobal5Report::selectNone},
                      {"b_InverterSelecao", "Inverter Seleção", &TF_PesquisaGlobal5Report::invertSelection}};
    for (const auto& selection : selections) {
        auto* button = new ui::Button(pnlMultiplasSelecao);
        button->setObjectName(QString::fromLatin1(selection.name));
        button->setText(QString::fromUtf8(selection.hint));
        button->setToolTip(QString::fromUtf8(selection.hint));
        // The member pointer is copied into the lambda because the table is gone by the time the
        // button is clicked.
        connect(button, &QPushButton::clicked, this, [this, action = selection.action] { (this->*action)(); });
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout_->addWidget(pnlMultiplasSelecao);

    std::vector<ui::GridColumn> columns;
    columns.push_back({.name = QStringLiteral("grdColunSelecionado"), .width = 24, .checkBox = true, .readOnly = false});
    for (int i = 2; i <= kFieldColumns + 1; ++i)
        columns.push_back({.name = QStringLiteral("cxGrid1DBTableView1Column%1").arg(i), .width = 100});
    columns.push_back({.name = QStringLiteral("grdAtivo"), .visible = false});
    listView_->setColumns(std::move(columns));
    listView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette selected = listView_->palette();
    selected.setColor(QPalette::Highlight, kSelectedBackground);
    selected.setColor(QPalette::HighlightedText, Qt::white);
    listView_->setPalette(selected);
}

// The caller's SQL becomes a derived table, so a condition can be put on its result columns even
// when it has its own WHERE.
QStringList TF_PesquisaGlobal5Report::baseStatement() const {
    return {QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "), kWhereAnchor,
            kOrderByAnchor};
}

// Needs the query open, since it reads the field list. In multi-select mode field 0 has to be the
// tick field, as it falls on the tick column; otherwise fields start at column 1 and column 0
// stays unbound. Columns past the last field lose their field name, and fields beyond column 9 are
// not shown.
void TF_PesquisaGlobal5Report::bindColumns() {
    std::vector<ui::GridColumn> columns = listView_->columns();
    const int first = isMultiSelect() ? 0 : 1;
    for (int column = 0; column <= kFieldColumns; ++column) {
        const int field = column - first;
        const bool bound = field >= 0 && field < query_.fieldCount();
        columns[static_cast<std::size_t>(column)].fieldName = bound ? query_.field(field).fieldName() : QString();
        if (column > 0)
            columns[static_cast<std::size_t>(column)].caption = columns[static_cast<std::size_t>(column)].fieldName;
    }
    columns[kActiveColumn].fieldName = parametrosPesquisa.nomeCampoAtivo;
    QStringList entries;
    for (int i = 0; i < query_.fieldCount(); ++i) {
        if (query_.field(i).fieldName().toUpper() != parametrosPesquisa.nomeCampoAtivo.toUpper() ||
            !activeFilterShown())
            entries << query_.field(i).fieldName();
    }
    // Hiding works by count, from the right, so the active flag has to be the last field to be the
    // one left out. With CODE, NAME and ATIVO in single mode, two entries remain, shown is 3, and
    // columns 1 and 2 are visible.
    const int shown = static_cast<int>(entries.size()) + first;
    for (int column = 0; column <= kFieldColumns; ++column)
        columns[static_cast<std::size_t>(column)].visible = column >= first && column < shown;
    listView_->setColumns(std::move(columns));
    listView_->horizontalHeader()->setSectionResizeMode(entries.size() > 3 ? QHeaderView::ResizeToContents
                                                                           : QHeaderView::Stretch);
    // Comes after the general mode, which would otherwise make the tick column stretch or fit its
    // contents too.
    listView_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    entries.removeAll(kSelection);
    searchBar_->setColumns(entries);
    // The defaults count from 1 and combo boxes from 0; a default of 0 gives -1, which selects
    // nothing.
    searchBar_->ComboBox1->setCurrentIndex(parametrosPesquisa.DefaultField - 1);
    searchBar_->ComboBox2->setCurrentIndex(parametrosPesquisa.DefaultOperator - 1);
}

// Returns true when at most one row was found. With the filter shown and both boxes clear it asks
// for one and leaves the list as it was.
bool TF_PesquisaGlobal5Report::search() {
    if (activeFilterShown() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::Dialogs::messageDialog(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                                   ui::DialogKind::Information, {ui::DialogButton::Ok});
        return false;
    }
    QStringList lines = baseStatement();
    replaceCondition(lines, searchBar_->condition());
    if (activeFilterShown()) {
        const QString flag = parametrosPesquisa.nomeCampoAtivo;
        // The added text starts with AND, so it relies on the statement already having a
        // condition. Both boxes ticked means no restriction.
        if (chkAtivos->isChecked() && !chkInativos->isChecked())
            lines << QStringLiteral(" AND ") + flag + QStringLiteral(" = 1 ");
        else if (chkInativos->isChecked() && !chkAtivos->isChecked())
            lines << QStringLiteral(" AND ") + flag + QStringLiteral(" = 0 ");
        else
            lines << QString();
    }
    query_.close();
    query_.sql = lines;
    query_.open(kCountedRows);
    const int rows = openedCount();
    // One hit is taken without asking, except in the search that Open runs before the window is
    // up, when there is no running dialog to confirm.
    if (rows == 1 && !firstSearch_)
        confirm();
    return rows < 2;
}

// Returns nullopt both on cancel and on an error, so a caller can't tell them apart; an empty list
// means accepted with no row chosen.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    // Its destructor runs on every way out, after the return value has been built, so chosenValues
    // still sees the open query and the parameters.
    struct ResetAtEnd {
        TF_PesquisaGlobal5Report& dialog;
        ~ResetAtEnd() {
            dialog.query_.close();
            dialog.parametrosPesquisa = {};
        }
    } resetAtEnd{*this};
    try {
        TParametrosPesquisa& p = parametrosPesquisa;
        pnlMultiplasSelecao->setVisible(isMultiSelect());
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QStringLiteral("ATIVO")))
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        pnlAtivo->setVisible(activeFilterShown());
        query_.close();
        query_.sql = baseStatement();
        listView_->setDataset(&query_);
        query_.open();
        Pesquisar1->setEnabled(true);
        bindColumns();
        listView_->datasetModel()->postsCellChanges = true;
        listView_->datasetModel()->cellColours = [this](int row, int) {
            const int flag = query_.fieldIndex(parametrosPesquisa.nomeCampoAtivo);
            if (!activeFilterShown() || flag < 0)
                return ui::CellColours{};
            const bool active = query_.loadedRow(row).at(static_cast<std::size_t>(flag)).toString() == u"1";
            return ui::CellColours{{}, active ? QColor(Qt::black) : QColor(Qt::red)};
        };
        chkInativos->setChecked(false);
        chkAtivos->setChecked(true);
        firstSearch_ = true;
        search();
        firstSearch_ = false;
        if (exec() != QDialog::Accepted)
            return std::nullopt;
        return chosenValues();
    } catch (const std::exception&) {
        firstSearch_ = false;
        return std::nullopt;
    }
}

void TF_PesquisaGlobal5Report::showEvent(QShowEvent* event) {
    SearchDialogFrame::showEvent(event);
    // Queued so that the focus is set after the show event has been handled, when nothing in it
    // can move the focus away again.
    QMetaObject::invokeMethod(
        this,
        [this] {
            searchBar_->Word_Search->setFocus();
            searchBar_->Word_Search->selectAll();
        },
        Qt::QueuedConnection);
}

QStringList TF_PesquisaGlobal5Report::chosenValues() {
    query_.checkBrowseMode();
    QStringList values;
    if (query_.isEmpty())
        return values;
    if (!isMultiSelect()) {
        // ResultField counts from 1 without the tick field: 1 means field 0 here, but field 1 in
        // multi-select mode, where the tick field comes first.
        values << query_.field(parametrosPesquisa.ResultField - 1).asString();
        return values;
    }
    const int result = parametrosPesquisa.ResultField;
    // Stepping once past the first row tells if it is the only one; a lone row is returned even
    // without a tick.
    query_.first();
    query_.next();
    const bool singleRow = query_.eof();
    query_.first();
    if (singleRow) {
        values << query_.field(result).asString();
        return values;
    }
    const int tick = query_.fieldIndex(kSelection);
    for (query_.first(); !query_.eof(); query_.next()) {
        if (tick >= 0 && query_.field(tick).asString() == u"1")
            values << query_.field(result).asString();
    }
    return values;
}

void TF_PesquisaGlobal5Report::listDoubleClicked() {
    if (!query_.isActive() || query_.isEmpty())
        return;
    const int selection = query_.fieldIndex(kSelection);
    // Ticks the clicked row first, so confirming returns it along with the rows ticked before; if
    // the tick can't be posted, nothing is confirmed.
    if (isMultiSelect() && selection >= 0) {
        if (!ui::runAction([&] {
                query_.edit();
                query_.field(selection).setAsString(QStringLiteral("1"));
                query_.post();
            }))
            return;
    }
    confirm();
}

// Passes each row's current tick through the function and posts the result, then goes back to the
// row the user was on. Without a tick field or rows it does nothing.
void TF_PesquisaGlobal5Report::setTicks(const std::function<QString(const QString&)>& tick) {
    const int selection = query_.fieldIndex(kSelection);
    if (!query_.isActive() || query_.isEmpty() || selection < 0)
        return;
    ui::runAction([&] {
        const int current = query_.recNo();
        for (query_.first(); !query_.eof(); query_.next()) {
            query_.edit();
            query_.field(selection).setAsString(tick(query_.field(selection).asString()));
            query_.post();
        }
        query_.moveTo(current);
    });
}

void TF_PesquisaGlobal5Report::selectAll() {
    setTicks([](const QString&) { return QStringLiteral("1"); });
}

void TF_PesquisaGlobal5Report::selectNone() {
    setTicks([](const QString&) { return QStringLiteral("0"); });
}

void TF_PesquisaGlobal5Report::invertSelection() {
    // Anything other than 1, an empty value included, becomes ticked.
    setTicks([](const QString& ticked) { return ticked == u"1" ? QStringLiteral("0") : QStringLiteral("1"); });
}

}  // namespace zavro::framework
