/*
 * Shows a query the caller wrote in a modal dialog and hands back one value of the confirmed row.
 * Open opens the query and runs the dialog, and on confirmation copies the whole row into Results,
 * so GetResults still answers after the query is closed. A word search changes only the value of
 * the WordSearch parameter, while a title click rewrites the statement text and keeps the
 * parameter values. Both go through runSearchAction, which reports errors while the dialog stays
 * open. The caller must set the statement, ResultField and WordSearch before calling Open.
 */
#include "old_search_dialog.h"

#include "search_statement.h"

#include <db/database_error.h>
#include <ui/dialogs.h>

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

namespace zavro::framework {

namespace {

const QString kWordSearchParameter = QStringLiteral("WordSearch");

// The statement split the way the ordering routine reads it: the text before
// the condition, the condition, and the old ordering.
struct StatementParts {
    QString head;
    // Held without the word "where", and empty when the statement has none; the ordering is
    // likewise held without "order by".
    QString condition;
    QString ordering;
};

// Takes off one line break at most, either "\n", "\r\n" or "\r": "A\r\n" gives "A", but "A\n\n"
// gives "A\n".
QString withoutFinalLineBreak(QString text) {
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

StatementParts splitStatement(const QString& text) {
    // Only the positions come from the lower-case copy; the parts are cut from the original text,
    // so names and literals keep their case.
    const QString lower = text.toLower();
    const qsizetype where = lower.indexOf(QStringLiteral("where"));
    const qsizetype orderBy = lower.indexOf(QStringLiteral("order by"));
    StatementParts parts;
    if (where >= 0)
        parts.head = text.left(where);
    else if (orderBy >= 0)
        parts.head = text.left(orderBy);
    else
        parts.head = withoutFinalLineBreak(text);
    if (where >= 0) {
        // Skips the five letters of "where" and the character after them; 9 does the same for
        // "order by". In "select * from T where A = 1 order by B" the positions are 16 and 28, so
        // the condition is the 6 characters from 22, "A = 1 ", and the ordering starts at 37, "B".
        const qsizetype start = where + 6;
        parts.condition = orderBy >= 0 ? text.mid(start, orderBy - start) : withoutFinalLineBreak(text.mid(start));
    }
    if (orderBy >= 0)
        parts.ordering = withoutFinalLineBreak(text.mid(orderBy + 9));
    return parts;
}

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(db::Connection* database, QWidget* parent) : SearchDialogFrame(database, parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    resize(540, 438);
    auto* bar = new QHBoxLayout(Panel1);
    bar->addWidget(new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1));
    // The three radio buttons share Panel1 as parent, so Qt keeps exactly one of them checked;
    // pattern() relies on that and tests only two.
    rbConteudo = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
    rbConteudo->setToolTip(QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    rbConteudo->setChecked(true);
    rbIniciado = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
    rbIniciado->setToolTip(QStringLiteral("Considera o início do campo para executar a pesquisa"));
    rbFinalizado = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
    rbFinalizado->setToolTip(QStringLiteral("Considera o final do campo para executar a pesquisa"));
    Word_Search = new ui::Edit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    B_Pesquisa = new ui::SpeedButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("&Pesquisar"));
    for (QWidget* control : std::initializer_list<QWidget*>{rbConteudo, rbIniciado, rbFinalizado, Word_Search, B_Pesquisa})
        bar->addWidget(control);
    Pesquisar1 = addMenuItem(QStringLiteral("Pesquisar1"), QStringLiteral("&Pesquisar"), QKeySequence(Qt::Key_F3));
    connect(Pesquisar1, &QAction::triggered, this, [this] { reopenWithWordSearch(); });
    connect(B_Pesquisa, &QToolButton::clicked, this, [this] { reopenWithWordSearch(); });
    // Enter in the search bar searches and moves on to the list.
    searchOnEnter(Word_Search, [this] {
        reopenWithWordSearch();
        DBGrid1->setFocus();
    });
    DBGrid1->setDataset(&query_);
    DBGrid1->onTitleClick = [this](int column) { OrdenaColuna(DBGrid1, column); };
}

// For "ana" the result is "%ANA%", "ANA%" or "%ANA", depending on the checked mode. Only the typed
// text is put in upper case, so the caller's statement has to allow for that on the column's side.
QString TF_PesquisaGlobal::pattern() const {
    const QString text = Word_Search->text().trimmed().toUpper();
    if (rbIniciado->isChecked())
        return text + QLatin1Char('%');
    if (rbFinalizado->isChecked())
        return QLatin1Char('%') + text;
    return QLatin1Char('%') + text + QLatin1Char('%');
}

// The statement itself is left alone, so an ordering put in by OrdenaColuna survives a new search.
void TF_PesquisaGlobal::reopenWithWordSearch() {
    runSearchAction([this] {
        query_.close();
        query_.params.set(kWordSearchParameter, pattern());
        query_.open();
    });
}

db::Value TF_PesquisaGlobal::Open() {
    // Closes the query on every way out of Open, also when opening throws. The return value is
    // built before this destructor runs.
    struct CloseQuery {
        db::Query& query;
        ~CloseQuery() { query.close(); }
    } closeAtEnd{query_};
    Results.clear();
    Pesquisar1->setEnabled(WordSearch);
    // Cleared before pattern() is called below, so the first opening uses wildcards alone, "%%" in
    // the default mode.
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    query_.close();
    if (WordSearch)
        query_.params.set(kWordSearchParameter, pattern());
    query_.open();
    if (exec() != QDialog::Accepted || query_.isEmpty())
        return {};
    // Results was emptied at the start, so after a cancelled dialog or an empty list GetResults
    // finds no values of an earlier choice.
    for (int i = 0; i < query_.fieldCount(); ++i)
        Results.push_back(query_.field(i).value());
    return GetResults(ResultField);
}

db::Value TF_PesquisaGlobal::GetResults(int index) const {
    // Column 1 is Results[0]; an index of 0, a negative one or one past the last column gives an
    // empty value.
    return index >= 1 && index <= static_cast<int>(Results.size()) ? Results[static_cast<std::size_t>(index - 1)]
                                                                    : db::Value();
}

void TF_PesquisaGlobal::OrdenaColuna(ui::DatasetTableView* grid, int column) {
    db::Query* query = grid->dataset();
    if (!query || column < 0 || column >= query->fieldCount())
        return;
    runSearchAction([&] {
        // Statement and values are copied before anything changes: the first serves the way back
        // after a failure, the second goes to the rewritten statement.
        const QStringList previous = query->sql;
        const db::Parameters values = query->params;
        const QString text = query->sqlText();
        const StatementParts parts = splitStatement(text);
        const QString field = quotedName(query->field(column).fieldName());
        QString ordered = parts.head;
        if (!parts.condition.trimmed().isEmpty())
            ordered += QStringLiteral(" where ") + parts.condition.trimmed();
        // The comment written after the direction marks the current order. The first click on a
        // column finds no mark and writes ASC, the second finds the ASC mark and writes DESC, the
        // third finds only the DESC mark and writes ASC again. Another column starts with ASC, as
        // its name is part of the text looked for.
        const QString direction = text.contains(QStringLiteral(" order by ") + field + QStringLiteral(" ASC /* ORDER ASC */"))
                                      ? QStringLiteral(" DESC /* ORDER DESC */")
                                      : QStringLiteral(" ASC /* ORDER ASC */");
        if (parts.ordering != field)
            ordered += QStringLiteral(" order by ") + field + direction;
        query->close();
        query->setSql(ordered);
        query->params = values;
        try {
            query->open();
        } catch (const db::DatabaseError&) {
            ui::Dialogs::messageDialog(QStringLiteral("Erro no filtro!"), ui::DialogKind::Error, {ui::DialogButton::Ok});
            // The old list is open again before the exception leaves the action, so the user keeps
            // the rows shown before the click.
            query->sql = previous;
            query->open();
            throw db::SilentAbort();
        }
    });
}

}  // namespace zavro::framework
