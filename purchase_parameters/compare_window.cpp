#include "compare_window.h"

#include "parameters_copy.h"
#include "parameters_detail.h"
#include "parameters_list.h"
#include "parameters_statements.h"

#include <framework/form_languages.h>
#include <framework/list_tools.h>

#include <db/memory_rows.h>
#include <i18n/language_dispatcher.h>
#include <ui/error_reporting.h>
#include <ui/grid_view.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace zavro::purchase_parameters {

namespace {

enum Text { Summary, ListingTitle, SettingTitle, DiffersTitle, OtherSettings };

const i18n::TranslationTable& texts() {
    static const i18n::TranslationTable table = [] {
        i18n::TranslationTable built = framework::textTable(
            {
                {{"B_Compara"}, {"&Compara", "&Compara", "&Compare"}},
                {{"B_Sair", "Sair1"}, {"&Sair", "&Salir", "E&xit"}},
                {{"chkSomenteDiferencas"}, {"Somente diferenças", "Solo diferencias", "Only differences"}},
            },
            {{QStringLiteral("%1 de %2 configurações diferem."), QStringLiteral("%1 de %2 configuraciones difieren."),
              QStringLiteral("%1 of %2 settings differ.")},
             {QStringLiteral("Comparação de Parâmetros"), QStringLiteral("Comparación de Parámetros"),
              QStringLiteral("Comparison of Parameters")},
             {QStringLiteral("Configuração"), QStringLiteral("Configuración"), QStringLiteral("Setting")},
             {QStringLiteral("Difere"), QStringLiteral("Difiere"), QStringLiteral("Differs")},
             {QStringLiteral("Outras configurações"), QStringLiteral("Otras configuraciones"), QStringLiteral("Other settings")}});
        built.properties[QStringLiteral("F_ComparaParametros.windowTitle")] = built.strings[ListingTitle];
        built.properties[QStringLiteral("B_Compara.toolTip")] = {
            QStringLiteral("Compara as duas empresas"), QStringLiteral("Compara las dos empresas"),
            QStringLiteral("Compares the two companies")};
        return built;
    }();
    return table;
}

QString text(Text which) { return framework::formString(texts(), which); }

const QColor kDiffering(255, 236, 179);

// A child list's rows of one company in the order of what tells them apart,
// each keyed by that and given as one text of all its columns; a second row
// with the same key is keyed "<key> #2", and so on.
std::vector<std::pair<QString, QString>> childRows(db::Connection& database, const ChildTable& list, int company) {
    const auto rows = db::openQuery(database,
                                    {QStringLiteral("SELECT %1 FROM %2 WHERE CODIGO_EMPRESA = :empresa ORDER BY %3, %1")
                                         .arg(QLatin1String(list.columns), QLatin1String(list.table),
                                              QLatin1String(list.identity))},
                                    {{QStringLiteral("empresa"), company}});
    const QStringList identity = QString::fromLatin1(list.identity).split(QStringLiteral(", "));
    std::vector<std::pair<QString, QString>> texts;
    QHash<QString, int> seen;
    for (rows->first(); !rows->eof(); rows->next()) {
        QStringList cells;
        QStringList identifying;
        for (int i = 0; i < rows->fieldCount(); ++i) {
            const db::Field& field = rows->field(i);
            cells << field.displayText();
            if (identity.contains(field.fieldName(), Qt::CaseInsensitive))
                identifying << field.displayText();
        }
        QString key = identifying.join(QStringLiteral(" / "));
        if (const int repeat = ++seen[key]; repeat > 1)
            key += QStringLiteral(" #%1").arg(repeat);
        texts.emplace_back(key, cells.join(QStringLiteral(" / ")));
    }
    return texts;
}

}  // namespace

TF_ComparaParametros::TF_ComparaParametros(db::Connection* database, TF_ParametrosCompraGado& list,
                                           const framework::SearchDialogs& search, QWidget* parent)
    : TF_Single_Form5(parent), Q_Comparacao(database), database_(database), list_(list) {
    setObjectName(QStringLiteral("F_ComparaParametros"));
    setWindowTitle(text(ListingTitle));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(1140, 600);

    ToolBar1->addSeparator();
    B_Compara = Panel_ToolBar->addButton(QStringLiteral("B_Compara"), QStringLiteral("&Compara"),
                                         QStringLiteral("Compara as duas empresas"), QStyle::SP_FileDialogContentsView);
    connect(B_Compara, &QAbstractButton::clicked, this, [this] { ui::runAction([this] { B_ComparaClick(); }); });

    auto* choice = new QWidget(clientArea());
    auto* row = new QHBoxLayout(choice);
    cmbEmpresaA = new QComboBox(choice);
    cmbEmpresaA->setObjectName(QStringLiteral("cmbEmpresaA"));
    cmbEmpresaB = new QComboBox(choice);
    cmbEmpresaB->setObjectName(QStringLiteral("cmbEmpresaB"));
    chkSomenteDiferencas = new QCheckBox(QStringLiteral("Somente diferenças"), choice);
    chkSomenteDiferencas->setObjectName(QStringLiteral("chkSomenteDiferencas"));
    connect(chkSomenteDiferencas, &QCheckBox::toggled, this, [this] { chkSomenteDiferencasClick(); });
    row->addWidget(cmbEmpresaA, 1);
    row->addWidget(cmbEmpresaB, 1);
    row->addWidget(chkSomenteDiferencas);
    const auto companies = db::openQuery(
        *database, {QStringLiteral("SELECT P.CODIGO_EMPRESA, E.RAZAO_SOCIAL FROM ZAVRO_PEC.PARAMETROS P, ZAVRO_FIS.EMPRESA E "
                                   "WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND "
                                   "ZAVRO.PERMISSAO_EMPRESA(P.CODIGO_EMPRESA) = 1 ORDER BY P.CODIGO_EMPRESA")});
    for (companies->first(); !companies->eof(); companies->next()) {
        const int code = companies->field(0).asInteger();
        const QString shown = QStringLiteral("%1 - %2").arg(code).arg(companies->field(1).asString());
        cmbEmpresaA->addItem(shown, code);
        cmbEmpresaB->addItem(shown, code);
    }
    if (cmbEmpresaB->count() > 1)
        cmbEmpresaB->setCurrentIndex(1);

    DBGrid1 = new ui::Grid(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    // What differs is marked.
    DBGrid1->onModelChanged = [this](ui::DatasetModel* model) {
        model->cellColours = [this](int line, int) {
            const bool differs = Q_Comparacao.isActive() && line < Q_Comparacao.loadedCount() &&
                                 !Q_Comparacao.loadedRow(line).at(3).toString().isEmpty();
            return ui::CellColours{differs ? kDiffering : QColor(), QColor()};
        };
    };
    DBGrid1->setDataset(&Q_Comparacao);
    lblResumo = new QLabel(clientArea());
    lblResumo->setObjectName(QStringLiteral("lblResumo"));
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(choice);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(lblResumo);

    catalogForm_ = std::make_unique<TF_ParametrosCompraGadoDetalhe>(list, search, nullptr);
    settings_ = settingsOf(catalogForm_.get());
    const framework::ListTools tools = framework::addListTools(
        *this, *Panel_ToolBar, *PopupMenu3, *DBGrid1,
        {texts().strings[ListingTitle],
         {QStringLiteral("Imprime a comparação"), QStringLiteral("Imprime la comparación"),
          QStringLiteral("Prints the comparison")},
         {QStringLiteral("Exporta a comparação para CSV"), QStringLiteral("Exporta la comparación a CSV"),
          QStringLiteral("Exports the comparison to CSV")},
         {QStringLiteral("Exporta a comparação para XLSX"), QStringLiteral("Exporta la comparación a XLSX"),
          QStringLiteral("Exports the comparison to XLSX")}});
    B_Imprime = tools.B_Imprime;
    B_ExportaCSV = tools.B_ExportaCSV;
    B_ExportaXLSX = tools.B_ExportaXLSX;
    if (i18n::LanguageDispatcher* languages = framework::formLanguages())
        languages->registerForm(this, texts());
}

TF_ComparaParametros::~TF_ComparaParametros() = default;

void TF_ComparaParametros::B_ComparaClick() {
    if (cmbEmpresaA->currentIndex() < 0 || cmbEmpresaB->currentIndex() < 0)
        return;
    Compara(cmbEmpresaA->currentData().toInt(), cmbEmpresaB->currentData().toInt());
}

void TF_ComparaParametros::Compara(int first, int second) {
    const auto a = storedParameters(*database_, first);
    const auto b = storedParameters(*database_, second);
    firstName_ = a->isEmpty() ? QString::number(first) : a->fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString();
    secondName_ = b->isEmpty() ? QString::number(second) : b->fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString();
    rows_.clear();
    const auto add = [this](const QString& place, const QString& left, const QString& right) {
        rows_.push_back({place, left, right, left == right ? QString() : QStringLiteral("≠")});
    };
    for (const Setting& setting : settings_) {
        const db::Field* fieldA = a->isEmpty() ? nullptr : a->findField(setting.column);
        const db::Field* fieldB = b->isEmpty() ? nullptr : b->findField(setting.column);
        const db::Field* listed = list_.MainTable.isActive() ? list_.MainTable.findField(setting.column) : nullptr;
        const QString format = listed != nullptr ? listed->displayFormat : QString();
        const auto shown = [&](const db::Field* field) {
            return field == nullptr ? QString() : setting.valueText(field->value(), format);
        };
        add(setting.place(), shown(fieldA), shown(fieldB));
    }
    // The settings the form has no control for, by their column's name.
    QStringList placed{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL")};
    for (const Setting& setting : settings_)
        placed << setting.column;
    for (const QString& column : ownColumns()) {
        if (placed.contains(column, Qt::CaseInsensitive))
            continue;
        const auto shown = [&column](db::Query& company) {
            const db::Field* field = company.isEmpty() ? nullptr : company.findField(column);
            return field != nullptr ? field->displayText() : QString();
        };
        add(QStringLiteral("%1 › %2").arg(text(OtherSettings), column), shown(*a), shown(*b));
    }
    // The child lists row by row, a row of one company beside the same row of the other.
    for (const ChildTable& list : childTables()) {
        const QString caption = framework::formText(list.caption);
        QStringList order;  // the first company's rows, then those only the second has
        QHash<QString, std::pair<QString, QString>> paired;
        for (const auto& [key, row] : childRows(*database_, list, first)) {
            order << key;
            paired[key].first = row;
        }
        for (const auto& [key, row] : childRows(*database_, list, second)) {
            if (!paired.contains(key))
                order << key;
            paired[key].second = row;
        }
        for (const QString& key : order)
            add(QStringLiteral("%1 › %2").arg(caption, key), paired[key].first, paired[key].second);
    }
    showRows();
}

void TF_ComparaParametros::showRows() {
    const bool differingOnly = chkSomenteDiferencas->isChecked();
    std::vector<db::Row> shown;
    int differing = 0;
    for (const db::Row& line : rows_) {
        const bool differs = !line[3].toString().isEmpty();
        differing += differs ? 1 : 0;
        if (differs || !differingOnly)
            shown.push_back(line);
    }
    Q_Comparacao.close();
    Q_Comparacao.openFrom(std::make_unique<db::MemoryRows>(
        std::vector<db::Column>{{QStringLiteral("CONFIGURACAO"), db::FieldClass::String},
                                {QStringLiteral("VALOR_A"), db::FieldClass::String},
                                {QStringLiteral("VALOR_B"), db::FieldClass::String},
                                {QStringLiteral("DIFERENTE"), db::FieldClass::String}},
        std::move(shown)));
    DBGrid1->setColumns({ui::centredTitleColumn(QStringLiteral("CONFIGURACAO"), text(SettingTitle), 580),
                         ui::centredTitleColumn(QStringLiteral("VALOR_A"), firstName_, 230),
                         ui::centredTitleColumn(QStringLiteral("VALOR_B"), secondName_, 230),
                         ui::centredTitleColumn(QStringLiteral("DIFERENTE"), text(DiffersTitle), 50)});
    lblResumo->setText(text(Summary).arg(differing).arg(rows_.size()));
}

void TF_ComparaParametros::chkSomenteDiferencasClick() {
    if (!rows_.empty())
        showRows();
}

}  // namespace zavro::purchase_parameters
