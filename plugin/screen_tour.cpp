#include "screen_tour.h"

#include <icms_groups/benefit_form.h>
#include <icms_groups/group_detail.h>
#include <icms_groups/group_list.h>
#include <icms_groups/item_form.h>
#include <icms_groups/item_price_list_form.h>
#include <icms_groups/item_tax_form.h>
#include <purchase_parameters/parameters_detail.h>
#include <purchase_parameters/parameters_list.h>
#include <purchase_parameters/settings_search.h>

#include "module_application.h"

#include <framework/search/word_search_dialog.h>
#include <session/error_dialog.h>

#include <db/connection.h>
#include <db/database_error.h>
#include <db/query.h>
#include <ui/data_controls.h>
#include <ui/error_reporting.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>

namespace zavro::plugin {

namespace {

// Saves FOLDER/<object name><suffix>.png.
int savePicture(QWidget* screen, const QString& folder, const QString& suffix = {}) {
    QApplication::processEvents();
    return screen->grab().save(QDir(folder).filePath(screen->objectName() + suffix + QStringLiteral(".png"))) ? 1 : 0;
}

// Runs `whileShown` on the modal form `open` shows (looked for until it shows:
// a form may process events while it builds itself), then closes the form
// unsaved; returns what `whileShown` saved.
int saveModal(const std::function<QDialog*()>& form, const std::function<int(QDialog*)>& whileShown,
              const std::function<void()>& open) {
    int saved = 0;
    QTimer shown;  // called off with this frame when `open` ends without showing the form
    QObject::connect(&shown, &QTimer::timeout, [&] {
        QDialog* opened = form();
        if (!opened || !opened->isVisible())
            return;
        shown.stop();
        ui::runAction([&] { saved = whileShown(opened); });
        opened->reject();
    });
    shown.start(10);
    open();
    return saved;
}

// Runs `work` in a transaction that is rolled back afterwards, whatever
// happens: what the tour writes for its pictures is taken back.
int undoneAfter(db::Connection& database, const std::function<int()>& work) {
    database.startTransaction();
    int saved = 0;
    try {
        saved = work();
    } catch (...) {
        database.rollback();
        throw;
    }
    database.rollback();
    return saved;
}

// The modal dialog on top, when it bears `name`.
std::function<QDialog*()> modalNamed(const char* name) {
    return [name] {
        auto* top = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        return top != nullptr && top->objectName() == QLatin1String(name) ? top : nullptr;
    };
}

// The page control a widget lies in, if any.
QTabWidget* enclosingPages(const QWidget* widget) {
    for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* pages = qobject_cast<QTabWidget*>(up))
            return pages;
    }
    return nullptr;
}

// Each page of a page control that shows, as FORM-<page>, and the pages of the page controls on it.
int savePages(QDialog* form, QTabWidget* pages, const QString& folder) {
    int saved = 0;
    for (int index = 0; index < pages->count(); ++index) {
        if (!pages->isTabVisible(index))
            continue;
        pages->setCurrentIndex(index);
        QWidget* page = pages->widget(index);
        saved += savePicture(form, folder, QLatin1Char('-') + page->objectName());
        for (QTabWidget* inner : page->findChildren<QTabWidget*>()) {
            if (enclosingPages(inner) == pages && inner->isVisible())
                saved += savePages(form, inner, folder);
        }
    }
    return saved;
}

// The form, and each page of its tab tree that shows, as FORM-<page>.
int saveWithPages(QDialog* form, const QString& folder) {
    int saved = savePicture(form, folder);
    for (QTabWidget* pages : form->findChildren<QTabWidget*>()) {
        if (enclosingPages(pages) == nullptr && pages->isVisible())
            saved += savePages(form, pages, folder);
    }
    return saved;
}

// The settings search open over the detail form, with what it finds of a
// word, as one picture named after the search.
int saveSettingsSearch(purchase_parameters::TF_ParametrosCompraGadoDetalhe& form, const QString& folder) {
    purchase_parameters::TF_LocalizaConfiguracao& search = form.settingsSearch();
    search.Abre();
    search.edtLocalizar->setText(QStringLiteral("aliquota"));
    QApplication::processEvents();
    QPixmap picture = form.grab();
    QPainter painter(&picture);
    painter.drawPixmap(form.mapFromGlobal(search.pos()), search.grab());
    painter.end();
    search.close();
    return picture.save(QDir(folder).filePath(search.objectName() + QStringLiteral(".png"))) ? 1 : 0;
}

// The detail of the list's current record, with every page of its tabs and its settings search.
int saveParameters(purchase_parameters::TF_ParametrosCompraGado& parameters, const QString& folder) {
    if (parameters.MainTable.isEmpty())
        return 0;
    return saveModal([] { return purchase_parameters::F_ParametrosCompraGadoDetalhe; },
                     [&](QDialog* form) {
                         return saveWithPages(form, folder) +
                                saveSettingsSearch(*purchase_parameters::F_ParametrosCompraGadoDetalhe, folder);
                     },
                     [&] { parameters.B_AlteraClick(); });
}

// The companies the session may see, as the parameters' company lookup lists them.
const QString kCompanies = QStringLiteral(
    "SELECT CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM ZAVRO_FIS.EMPRESA WHERE "
    "ZAVRO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1");

// The two search dialogs over the companies, and the list's filter.
int saveSearchAndFilter(const framework::SearchDialogs& search, purchase_parameters::TF_ParametrosCompraGado& parameters,
                        const QString& folder) {
    const auto pictureOf = [&folder](QDialog* form) { return savePicture(form, folder); };
    int saved = 0;
    if (search.global5 != nullptr)
        saved += saveModal(modalNamed("F_PesquisaGlobal5"), pictureOf, [&] {
            search.global5->Open(kCompanies, 1, 1, 1, framework::pgWordSearch, QString());
        });
    if (search.global2 != nullptr)
        saved += saveModal(modalNamed("F_PesquisaGlobal2"), pictureOf,
                           [&] { search.global2->Open(kCompanies, 1, 1, 1, framework::pgWordSearch); });
    saved += saveModal(modalNamed("F_FiltroGlobal2"), pictureOf, [&] { parameters.B_FiltroClick(); });
    return saved;
}

// The check of every company, the comparison of two and the history of changes, from the list's menu.
int saveAcrossCompanies(purchase_parameters::TF_ParametrosCompraGado& parameters, const QString& folder) {
    const auto pictureOf = [&folder](QDialog* form) { return savePicture(form, folder); };
    return saveModal(modalNamed("F_VerificaParametros"), pictureOf, [&] { parameters.VerificarEmpresasClick(); }) +
           saveModal(modalNamed("F_ComparaParametros"), pictureOf, [&] { parameters.CompararEmpresasClick(); }) +
           saveModal(modalNamed("F_HistoricoAlteracoes"), pictureOf, [&] { parameters.HistoricoAlteracoesClick(); });
}

// The error dialog on a duplicate key, and the accounting inconsistencies of a
// failed on-line accounting (recorded for the picture and taken back after).
int saveErrorDialogs(db::Connection& database, const QString& folder) {
    if (F_Erro == nullptr)
        return 0;
    const auto pictureOf = [&folder](QDialog* form) { return savePicture(form, folder); };
    int saved = saveModal(modalNamed("F_Erro"), pictureOf, [] {
        F_Erro->Translate(nullptr, db::DatabaseError(db::DatabaseError::Category::UniqueViolation,
                                                     QStringLiteral("duplicate key value violates unique constraint")));
    });
    return saved + undoneAfter(database, [&] {
        for (int i = 1; i <= 3; ++i)
            database.execute(QStringLiteral("INSERT INTO zavro_fis.inconsistencia_contabilizacao (codigo_empresa, data, "
                                            "especie, documento, chave, descricao_erro) VALUES (1, SYSDATE, :e, :d, "
                                            "'EMPENHO', 'Empenho inexistente')"),
                             {{QStringLiteral("e"), QStringLiteral("NFE")}, {QStringLiteral("d"), QString::number(1000 + i)}});
        return saveModal(modalNamed("F_ProcessarContabilizacaoInconsistencia"), pictureOf, [] {
            F_Erro->Translate(nullptr, db::DatabaseError(db::DatabaseError::Category::Other, QStringLiteral("CTB_ONLINE")));
        });
    });
}

// The code of the first group that has items; 0 when none has.
int groupWithItems(db::Connection& database) {
    db::Query groups(&database);
    groups.setSql(QStringLiteral("SELECT MIN(g.codigo_grupo_icms) codigo FROM zavro_ven.grupo_icms g WHERE EXISTS "
                                 "(SELECT 1 FROM zavro_ven.item_grupo_icms i WHERE i.sequencial_grupo_icms = "
                                 "g.sequencial_grupo_icms)"));
    groups.open();
    return groups.fieldByName(QStringLiteral("codigo")).asInteger();
}

// The benefit form as a new presumed credit, and as an "ID" benefit (-ID).
int saveBenefit(icms_groups::TF_Grupo_Icms_Item& item, const QString& folder) {
    const auto benefitForm = [&item] {
        return item.findChild<icms_groups::TF_Grupo_Icms_Item_BeneficioFiscal*>(
            QStringLiteral("F_Grupo_Icms_Item_BeneficioFiscal"));
    };
    const auto asId = [&](QDialog* shown) {
        auto* form = static_cast<icms_groups::TF_Grupo_Icms_Item_BeneficioFiscal*>(shown);
        const int index = form->DBLookupComboBox1->findData(QStringLiteral("ID"));
        if (index < 0)
            return 0;
        form->DBLookupComboBox1->setCurrentIndex(index);
        Q_EMIT form->DBLookupComboBox1->activated(index);
        return savePicture(form, folder, QStringLiteral("-ID"));
    };
    const auto add = [&item] { item.Spb_AdicionarBeneficioFiscalClick(); };
    return saveModal(
               benefitForm, [&](QDialog* form) { return savePicture(form, folder); }, add) +
           saveModal(benefitForm, asId, add);
}

// The item form with its pages, then the forms of a tax, of a price-list exclusion and of a benefit.
int saveItem(icms_groups::TF_Grupo_Icms_Item& item, const QString& folder) {
    const auto pictureOf = [&folder](QDialog* form) { return savePicture(form, folder); };
    const auto shownForm = [&item](const char* name) {
        return [&item, name] { return item.findChild<QDialog*>(QLatin1String(name)); };
    };
    return saveWithPages(&item, folder) +
           saveModal(shownForm("F_Grupo_Icms_Item_Imposto"), pictureOf,
                     [&] { item.Q_Imposto.isEmpty() ? item.b_adicionaClick() : item.b_modificaClick(); }) +
           saveModal(shownForm("F_GrupoIcmsItemProdutoPauta"), pictureOf, [&] { item.b_AdicionaProdutoClick(); }) +
           saveBenefit(item, folder);
}

// The first item of the group whose form shows the page: "tbsDIFAL" for a
// destination other than "DE", "tabDief" for an outgoing in-state nature; -1
// when none does.
int itemShowingPage(db::Connection& database, const db::Value& group, const char* page) {
    const QString condition =
        QLatin1String(page) == QLatin1String("tbsDIFAL")
            ? QStringLiteral("NVL(i.destino, 'DE') <> 'DE'")
            : QStringLiteral("EXISTS (SELECT 1 FROM zavro_mat.natureza_operacao np WHERE np.operacao = 'S' AND "
                             "np.tipo_natureza = 'DE' AND np.codigo_natureza_operacao = i.codigo_natureza_operacao)");
    const auto item = db::openQuery(database,
                                    {QStringLiteral("SELECT MIN(i.sequencial_item_grupo_icms) FROM "
                                                    "zavro_ven.item_grupo_icms i WHERE i.sequencial_grupo_icms = :g AND ") +
                                     condition},
                                    {{QStringLiteral("g"), group}});
    return item->field(0).isNull() ? -1 : item->field(0).asInteger();
}

// One page of a form, as FORM-<page>.
int savePage(QDialog* form, const char* name, const QString& folder) {
    auto* page = form->findChild<QWidget*>(QLatin1String(name));
    QTabWidget* pages = page ? enclosingPages(page) : nullptr;
    if (!pages || !pages->isTabVisible(pages->indexOf(page)))
        return 0;
    pages->setCurrentWidget(page);
    return savePicture(form, folder, QLatin1Char('-') + page->objectName());
}

// The group list, and the detail of the first group with items.
int saveIcmsScreens(db::Connection& database, const framework::SearchDialogs& search, const QString& folder) {
    int saved = 0;
    icms_groups::TF_Grupo_Icms groups(&database, search);
    groups.show();
    saved += savePicture(&groups, folder);
    const auto pictureOf = [&folder](QDialog* form) { return savePicture(form, folder); };
    saved += saveModal(modalNamed("F_FiltroGlobal"), pictureOf, [&] { groups.B_FiltroClick(); });
    saved += saveModal(modalNamed("PreviewWindow"), pictureOf, [&] { groups.B_PrintClick(); });
    const int code = groupWithItems(database);
    if (code != 0 && groups.Q_Grupo_Icms.locate(QStringLiteral("CODIGO_GRUPO_ICMS"), code)) {
        icms_groups::TF_Grupo_Icms_Detalhe* detail = groups.detail();
        // The detail, and from it the item form and the copy dialog on the group's first item.
        const auto copyDialog = [detail] {
            return detail->findChild<QDialog*>(QStringLiteral("F_Grupo_Icms_Detalhe_Copiar"));
        };
        const auto copyFirstItem = [detail] {
            detail->DBGrid1->selectRow(0);
            detail->SpeedButton2Click();
        };
        const auto itemForm = [] { return icms_groups::F_Grupo_Icms_Item; };
        const auto fromDetail = [&](QDialog*) {
            int pictures = savePicture(detail, folder);
            pictures += saveModal(itemForm,
                                  [&](QDialog* form) { return saveItem(*static_cast<icms_groups::TF_Grupo_Icms_Item*>(form), folder); },
                                  [&] { detail->b_modificaClick(); });
            // The pages the first item does not show: an item's destination and nature decide them.
            for (const char* page : {"tbsDIFAL", "tabDief"}) {
                const int item = itemShowingPage(
                    database, groups.Q_Grupo_Icms.fieldByName(QStringLiteral("SEQUENCIAL_GRUPO_ICMS")).value(), page);
                if (item >= 0 && detail->Q_Item_Grupo_Icms.locate(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS"), item))
                    pictures += saveModal(itemForm, [&](QDialog* form) { return savePage(form, page, folder); },
                                          [&] { detail->b_modificaClick(); });
            }
            pictures += saveModal(copyDialog, [&](QDialog* form) { return savePicture(form, folder); }, copyFirstItem);
            pictures += saveModal(modalNamed("F_Preview"), [&](QDialog* form) { return savePicture(form, folder); },
                                  [&] { detail->SpeedButton1Click(); });
            return pictures;
        };
        saved += saveModal([detail] { return detail; }, fromDetail, [&] { detail->AlteraRegistro(groups.Q_Grupo_Icms); });
    }
    groups.close();
    return saved;
}

// The ICMS screens. The advance ST and Fundersul pages show under
// configuration switches the demo leaves off: they are on for the tour only.
int saveIcmsGroups(db::Connection& database, const framework::SearchDialogs& search, const QString& folder) {
    return undoneAfter(database, [&] {
        database.execute(
            QStringLiteral("UPDATE zavro.config_zavro SET utiliza_icms_st_antecipado = 1, utiliza_fundersul = 1"));
        return saveIcmsScreens(database, search, folder);
    });
}

}  // namespace

int saveScreenTour(db::Connection& database, const framework::SearchDialogs& search,
                   purchase_parameters::TF_ParametrosCompraGado& parameters, const QString& folder) {
    QDir().mkpath(folder);
    int saved = 0;
    // A screen that cannot be opened is told; the tour goes on with the others.
    ui::runAction([&] { saved += saveParameters(parameters, folder); });
    ui::runAction([&] { saved += saveSearchAndFilter(search, parameters, folder); });
    ui::runAction([&] { saved += saveAcrossCompanies(parameters, folder); });
    ui::runAction([&] { saved += saveIcmsGroups(database, search, folder); });
    ui::runAction([&] { saved += saveErrorDialogs(database, folder); });
    return saved;
}

}  // namespace zavro::plugin
