#include "word_search_dialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>

namespace zavro::framework {

namespace {

const QString kRowId = QStringLiteral("ROWID");

bool isRowId(const QString& name) { return name.toUpper() == kRowId; }

}  // namespace

WordSearchDialog::WordSearchDialog(db::Connection* database, QWidget* parent) : SearchDialogFrame(database, parent) {
    auto* bar = new QHBoxLayout(Panel1);
    ComboBox1 = new ui::ComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new ui::ComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Word_Search = new ui::Edit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    bar->addWidget(ComboBox1, 2);
    bar->addWidget(ComboBox2, 1);
    bar->addWidget(Word_Search, 3);
    bar->addWidget(RadioMaiuscula);
    bar->addWidget(RadioMinuscula);
    bar->addWidget(RadioIdentico);
    Pesquisar1 = addMenuItem(QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"), QKeySequence(Qt::Key_F3));
    PopupMenu1->insertAction(OK1, Pesquisar1);
    connect(Pesquisar1, &QAction::triggered, this, [this] { search(); });
    searchOnEnter(Word_Search, [this] { enterInSearchText(); });
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* searchBarMenu = new QMenu(this);
    QAction* localizar = searchBarMenu->addAction(QStringLiteral("&Localizar") + QLatin1Char('\t') +
                                                  QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText));
    localizar->setObjectName(QStringLiteral("Localizar1"));
    connect(localizar, &QAction::triggered, this, [this] { enterInSearchText(); });
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this, searchBarMenu](const QPoint& at) { searchBarMenu->popup(Word_Search->mapToGlobal(at)); });
    DBGrid1->onTitleClick = [this](int column) { sortBy(column); };
}

void WordSearchDialog::setGeneration(const Generation& generation) {
    generation_ = generation;
    ComboBox2->clear();
    ComboBox2->addItems(generation.operators);
}

LetterCase WordSearchDialog::letterCase() const {
    if (RadioMinuscula->isChecked())
        return LetterCase::Lower;
    if (RadioIdentico->isChecked())
        return LetterCase::AsTyped;
    return LetterCase::Upper;
}

void WordSearchDialog::openQuery() {
    query_.open();
    if (!generation_.hidesRowId)
        return;
    for (int i = 0; i < query_.fieldCount(); ++i)
        DBGrid1->setColumnHidden(i, isRowId(query_.field(i).fieldName()));
}

db::Value WordSearchDialog::open(const QString& sql, int resultField, int defaultField, int defaultOperator,
                                 pgStyle style, const QString& orderField) {
    struct CloseQuery {
        db::Query& query;
        ~CloseQuery() { query.close(); }
    } closeAtEnd{query_};
    query_.close();
    query_.sql = wrappedStatement(sql, orderField);
    DBGrid1->setDataset(&query_);
    openQuery();
    wordSearchMode_ = style == pgWordSearch;
    Panel1->setVisible(wordSearchMode_);
    if (searchButton_ && searchButton_->parentWidget() != Panel1)
        setToolButtonVisible(searchButton_, wordSearchMode_);
    Pesquisar1->setEnabled(wordSearchMode_);
    if (wordSearchMode_) {
        ComboBox1->clear();
        for (int i = 0; i < query_.fieldCount(); ++i)
            ComboBox1->addItem(query_.field(i).fieldName());
        ComboBox1->setCurrentIndex(defaultField - 1);
        if (generation_.hidesRowId) {
            const int rowId = ComboBox1->findText(kRowId, Qt::MatchFixedString);
            if (rowId >= 0)
                ComboBox1->removeItem(rowId);
        }
        ComboBox2->setCurrentIndex(defaultOperator - 1);
    }
    if (exec() != QDialog::Accepted || !query_.isActive() || query_.isEmpty())
        return {};
    const int index = resultField - 1;
    return index >= 0 && index < query_.fieldCount() ? query_.field(index).value() : db::Value();
}

void WordSearchDialog::showEvent(QShowEvent* event) {
    SearchDialogFrame::showEvent(event);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (wordSearchMode_ && Word_Search->isVisible() && Word_Search->isEnabled()) {
                Word_Search->setFocus();
                if (generation_.selectsTextWhenShown)
                    Word_Search->selectAll();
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
        replaceCondition(lines, searchCondition(ComboBox1->currentText(), letterCase(), ComboBox2->currentText(),
                                                Word_Search->text()));
        query_.close();
        query_.sql = lines;
        openQuery();
        if (!generation_.choosesSingleHit || query_.isEmpty())
            return;
        // Two rows tell "more than one": the count reads no further.
        query_.first();
        int rows = 0;
        while (!query_.eof() && rows < 2) {
            ++rows;
            query_.next();
        }
        query_.first();
        if (rows >= 2)
            goOn = false;
        else
            confirm();
    });
    return ran && goOn;
}

void WordSearchDialog::sortBy(int column) {
    if (!query_.isActive() || column < 0 || column >= query_.fieldCount())
        return;
    const QString name = query_.field(column).fieldName();
    runSearchAction([this, &name] {
        QStringList lines = query_.sql;
        replaceOrdering(lines, name);
        query_.close();
        query_.sql = lines;
        openQuery();
    });
}

void WordSearchDialog::enterInSearchText() {
    if (search() && !isHidden())
        DBGrid1->setFocus();
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(db::Connection* database, QWidget* parent) : WordSearchDialog(database, parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    resize(540, 438);
    setGeneration({{QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                    QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                    QStringLiteral(">="), QStringLiteral("<>")},
                   true, true, true});
    searchButton_ = addToolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"));
    searchButton_->setToolTip(QStringLiteral("Localiza um registro"));
    searchButton_->setEnabled(false);
    connect(searchButton_, &QToolButton::clicked, this, [this] { search(); });
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& text) { searchButton_->setEnabled(!text.isEmpty()); });
}

db::Value TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                   pgStyle Style, const QString& OrderField) {
    return open(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(db::Connection* database, QWidget* parent) : WordSearchDialog(database, parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    resize(540, 438);
    setGeneration({{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                    QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                    QStringLiteral(">="), QStringLiteral("<>")},
                   false, false, false});
    Pesquisar1->setText(QStringLiteral("&Pesquisar"));
    searchButton_ = new ui::SpeedButton(Panel1);
    searchButton_->setObjectName(QStringLiteral("B_Pesquisa"));
    searchButton_->setText(QStringLiteral("&Pesquisar"));
    Panel1->layout()->addWidget(searchButton_);
    connect(searchButton_, &QToolButton::clicked, this, [this] { search(); });
}

db::Value TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                   pgStyle Style) {
    return open(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

}  // namespace zavro::framework
