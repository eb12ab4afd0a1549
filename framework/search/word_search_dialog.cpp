/*
 * Runs the word search over a statement passed in by the caller and returns one column of the
 * confirmed row. open() wraps the statement with anchors, opens it, fills the search bar from its
 * fields and runs the dialog; search() and sortBy() then edit a copy of the statement's lines and
 * reopen the query. The two concrete dialogs share all this and differ in their Generation, which
 * holds the operator list and switches for hiding ROWID, accepting a single hit and selecting the
 * text, and in where their search button sits.
 */
#include "word_search_dialog.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

namespace zavro::framework {

namespace {

const QString kRowId = QStringLiteral("ROWID");

bool isRowId(const QString& name) { return name.toUpper() == kRowId; }

}  // namespace

WordSearchDialog::WordSearchDialog(db::Connection* database, QWidget* parent, const Generation& generation)
    : SearchDialogFrame(database, parent), generation_(generation) {
    auto* panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    searchBar_ = new SearchBar(generation.operators, Panel1);
    panel->addWidget(searchBar_);
    Pesquisar1 = addMenuItem(QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"), QKeySequence(Qt::Key_F3));
    // addMenuItem put the item at the end of the menu; inserting it again moves it above OK.
    PopupMenu1->insertAction(OK1, Pesquisar1);
    connect(Pesquisar1, &QAction::triggered, this, [this] { search(); });
    QLineEdit* word = searchBar_->Word_Search;
    searchOnEnter(word, [this] { enterInSearchText(); });
    word->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* searchBarMenu = new QMenu(this);
    // The key after the tab is only displayed; Enter itself is handled by the event filter set up
    // through searchOnEnter.
    QAction* localizar = searchBarMenu->addAction(QStringLiteral("&Localizar") + QLatin1Char('\t') +
                                                  QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText));
    localizar->setObjectName(QStringLiteral("Localizar1"));
    connect(localizar, &QAction::triggered, this, [this] { enterInSearchText(); });
    connect(word, &QWidget::customContextMenuRequested, this,
            [word, searchBarMenu](const QPoint& at) { searchBarMenu->popup(word->mapToGlobal(at)); });
    DBGrid1->onTitleClick = [this](int column) { sortBy(column); };
}

// A count of zero or less opens without a row limit. Columns are hidden after opening because the
// field names are known only then.
void WordSearchDialog::openQuery(int firstRows) {
    if (firstRows > 0)
        query_.open(firstRows);
    else
        query_.open();
    if (!generation_.hidesRowId)
        return;
    for (int i = 0; i < query_.fieldCount(); ++i)
        DBGrid1->setColumnHidden(i, isRowId(query_.field(i).fieldName()));
}

db::Value WordSearchDialog::open(const QString& sql, int resultField, int defaultField, int defaultOperator,
                                 pgStyle style, const QString& orderField) {
    // Closes the query however open() is left; the returned value is read before that.
    struct CloseQuery {
        db::Query& query;
        ~CloseQuery() { query.close(); }
    } closeAtEnd{query_};
    query_.close();
    query_.sql = wrappedStatement(sql, orderField);
    DBGrid1->setDataset(&query_);
    openQuery();
    DBGrid1->resizeColumnsToContents();
    // Set before exec(), since showEvent reads it to choose the control that gets the focus.
    wordSearchMode_ = style == pgWordSearch;
    Panel1->setVisible(wordSearchMode_);
    // A button placed inside the search bar disappears with Panel1; only one on the tool bar has
    // to be switched separately.
    if (searchButton_ && searchButton_->parentWidget() != searchBar_)
        setToolButtonVisible(searchButton_, wordSearchMode_);
    Pesquisar1->setEnabled(wordSearchMode_);
    if (wordSearchMode_) {
        QStringList names;
        for (int i = 0; i < query_.fieldCount(); ++i)
            names << query_.field(i).fieldName();
        searchBar_->setColumns(names);
        // defaultField counts from 1 over all columns, ROWID included, so the selection comes
        // before the removal. With ROWID, CODE, NAME and defaultField 3, NAME is selected at index
        // 2 and stays selected at index 1 once ROWID is gone.
        searchBar_->ComboBox1->setCurrentIndex(defaultField - 1);
        if (generation_.hidesRowId) {
            const int rowId = searchBar_->ComboBox1->findText(kRowId, Qt::MatchFixedString);
            if (rowId >= 0)
                searchBar_->ComboBox1->removeItem(rowId);
        }
        searchBar_->ComboBox2->setCurrentIndex(defaultOperator - 1);
    }
    // A search or sort that fails to reopen leaves the query closed with the dialog still up, so
    // confirming can happen without an active query.
    if (exec() != QDialog::Accepted || !query_.isActive() || query_.isEmpty())
        return {};
    const int index = resultField - 1;
    return index >= 0 && index < query_.fieldCount() ? query_.field(index).value() : db::Value();
}

void WordSearchDialog::showEvent(QShowEvent* event) {
    SearchDialogFrame::showEvent(event);
    // Queued so that the focus is set once the show event has been dealt with and the visibility
    // test gives its final answer.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QLineEdit* word = searchBar_->Word_Search;
            if (wordSearchMode_ && word->isVisible() && word->isEnabled()) {
                word->setFocus();
                // open() does not clear the search text, so on a dialog used again the selection
                // lets typing replace the old word.
                if (generation_.selectsTextWhenShown)
                    word->selectAll();
            } else {
                DBGrid1->setFocus();
            }
        },
        Qt::QueuedConnection);
}

bool WordSearchDialog::search() {
    bool goOn = true;
    const bool ran = runSearchAction([this, &goOn] {
        QStringList lines = query_.sql;
        replaceCondition(lines, searchBar_->condition());
        query_.close();
        query_.sql = lines;
        if (!generation_.choosesSingleHit) {
            openQuery();
            return;
        }
        // Two rows are enough to tell a single hit from several; a single hit is confirmed at once
        // without the user choosing it.
        openQuery(kCountedRows);
        const int rows = openedCount();
        if (rows >= 2)
            goOn = false;
        else if (rows == 1)
            confirm();
    });
    return ran && goOn;
}

void WordSearchDialog::sortBy(int column) {
    if (!query_.isActive() || column < 0 || column >= query_.fieldCount())
        return;
    // Taken while the query is still open, as the action closes it before the new statement is
    // set.
    const QString name = query_.field(column).fieldName();
    runSearchAction([this, &name] {
        QStringList lines = query_.sql;
        // No direction is written, so the order is the database's default, ascending, and a
        // repeated click does not reverse it.
        replaceOrdering(lines, name);
        query_.close();
        query_.sql = lines;
        openQuery();
    });
}

void WordSearchDialog::enterInSearchText() {
    // A single hit may already have confirmed and hidden the dialog, in which case the focus is
    // left alone.
    if (search() && !isHidden())
        DBGrid1->setFocus();
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(db::Connection* database, QWidget* parent)
    : WordSearchDialog(database, parent,
                       {{QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                         QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                         QStringLiteral(">="), QStringLiteral("<>")},
                        true, true, true}) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    resize(540, 438);
    searchButton_ = addToolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"));
    searchButton_->setToolTip(QStringLiteral("Localiza um registro"));
    // Only the button waits for text; F3 and Enter search with an empty text too.
    searchButton_->setEnabled(false);
    connect(searchButton_, &QToolButton::clicked, this, [this] { search(); });
    connect(searchBar_->Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& text) { searchButton_->setEnabled(!text.isEmpty()); });
}

db::Value TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                   pgStyle Style, const QString& OrderField) {
    return open(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(db::Connection* database, QWidget* parent)
    : WordSearchDialog(database, parent,
                       {{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                         QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                         QStringLiteral(">="), QStringLiteral("<>")},
                        false, false, false}) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    resize(540, 438);
    Pesquisar1->setText(QStringLiteral("&Pesquisar"));
    searchButton_ = new ui::SpeedButton(searchBar_);
    searchButton_->setObjectName(QStringLiteral("B_Pesquisa"));
    searchButton_->setText(QStringLiteral("&Pesquisar"));
    // Placed in the search bar's own layout, the button is shown and hidden together with Panel1.
    searchBar_->layout()->addWidget(searchButton_);
    connect(searchButton_, &QToolButton::clicked, this, [this] { search(); });
}

db::Value TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                   pgStyle Style) {
    // The empty order field leaves the wrapper without an ORDER BY line until a title is clicked.
    return open(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

}  // namespace zavro::framework
