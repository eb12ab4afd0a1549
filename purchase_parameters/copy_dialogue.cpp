#include "copy_dialogue.h"

#include <framework/browse_parts.h>
#include <framework/form_languages.h>

#include <db/connection.h>
#include <db/query.h>
#include <ui/dialogs.h>

namespace zavro::purchase_parameters {

namespace {

enum Text { Caption, SourcePrompt, CompanyPrompt, NotACode, NoParameters, NotRegistered, NotVisible, HasParameters, Review,
            StillFails };

const i18n::TranslationTable& texts() {
    static const i18n::TranslationTable table = framework::textTable(
        {}, {{QStringLiteral("Novo a partir de…"), QStringLiteral("Nuevo a partir de…"), QStringLiteral("New from…")},
             {QStringLiteral("Empresa de origem:"), QStringLiteral("Empresa de origen:"), QStringLiteral("Source company:")},
             {QStringLiteral("Nova empresa:"), QStringLiteral("Nueva empresa:"), QStringLiteral("New company:")},
             {QStringLiteral("Informe o código de uma empresa."), QStringLiteral("Informe el código de una empresa."),
              QStringLiteral("Type a company's code.")},
             {QStringLiteral("A empresa %1 não tem parâmetros."), QStringLiteral("La empresa %1 no tiene parámetros."),
              QStringLiteral("Company %1 has no parameters.")},
             {QStringLiteral("Empresa %1 não cadastrada!"), QStringLiteral("¡Empresa %1 no registrada!"),
              QStringLiteral("Company %1 is not registered!")},
             {QStringLiteral("O usuário não tem acesso à empresa %1."), QStringLiteral("El usuario no tiene acceso a la empresa %1."),
              QStringLiteral("The user has no access to company %1.")},
             {QStringLiteral("A empresa %1 já tem parâmetros."), QStringLiteral("La empresa %1 ya tiene parámetros."),
              QStringLiteral("Company %1 has parameters already.")},
             {QStringLiteral("Revise a cópia antes de gravar. As listas da empresa de origem (naturezas da operação, isenções "
                             "Fundeinfra, alíquotas TFSA, valores Fundesa e taras) são copiadas ao gravar."),
              QStringLiteral("Revise la copia antes de grabar. Las listas de la empresa de origen (naturalezas de la operación, "
                             "exenciones Fundeinfra, alícuotas TFSA, valores Fundesa y taras) se copian al grabar."),
              QStringLiteral("Review the copy before saving it. The source company's lists (natures of operation, Fundeinfra "
                             "exemptions, TFSA rates, Fundesa values and tares) are copied when it is saved.")},
             {QStringLiteral("Ela ainda não atende a estas regras:"), QStringLiteral("Todavía no cumple estas reglas:"),
              QStringLiteral("It still fails these rules:")}});
    return table;
}

QString text(Text which) { return framework::formString(texts(), which); }

void warn(const QString& message) {
    ui::Dialogs::messageDialog(message, ui::DialogKind::Warning, {ui::DialogButton::Ok});
}

std::optional<int> askCompany(Text prompt, const QString& suggested) {
    const std::optional<QString> typed = ui::Dialogs::inputBox(text(Caption), text(prompt), suggested);
    if (!typed)
        return std::nullopt;
    bool number = false;
    const int company = typed->trimmed().toInt(&number);
    if (!number || company <= 0) {
        warn(text(NotACode));
        return std::nullopt;
    }
    return company;
}

// What the database holds of a company: registered, visible to the user, with parameters.
struct CompanyState {
    bool registered = false;
    bool visible = false;
    bool hasParameters = false;
};

CompanyState stateOf(db::Connection& database, int company) {
    const auto row = db::openQuery(
        database,
        {QStringLiteral("SELECT ZAVRO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) VISIVEL, (SELECT COUNT(*) FROM "
                        "ZAVRO_PEC.PARAMETROS P WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA) PARAMETROS FROM "
                        "ZAVRO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :c")},
        {{QStringLiteral("c"), company}});
    if (row->isEmpty())
        return {};
    return {true, row->field(0).asInteger() == 1, row->field(1).asInteger() > 0};
}

}  // namespace

std::optional<CopyRequest> askCopyRequest(db::Connection& database, const QString& suggested) {
    const std::optional<int> source = askCompany(SourcePrompt, suggested);
    if (!source)
        return std::nullopt;
    const CompanyState from = stateOf(database, *source);
    if (!from.hasParameters || !from.visible) {
        warn(text(from.hasParameters ? NotVisible : NoParameters).arg(*source));
        return std::nullopt;
    }
    const std::optional<int> company = askCompany(CompanyPrompt, QString());
    if (!company)
        return std::nullopt;
    const CompanyState to = stateOf(database, *company);
    const std::optional<Text> refusal = !to.registered ? NotRegistered
                                        : !to.visible  ? NotVisible
                                        : to.hasParameters ? std::optional<Text>(HasParameters)
                                                           : std::nullopt;
    if (refusal) {
        warn(text(*refusal).arg(*company));
        return std::nullopt;
    }
    return CopyRequest{*source, *company};
}

void tellCopyReview(const std::vector<RuleFailure>& failures) {
    QString told = text(Review);
    if (!failures.empty())
        told += u'\n' + text(StillFails);
    for (const RuleFailure& failure : failures)
        told += QStringLiteral("\n- %1: %2").arg(failure.rule).arg(QString(failure.message).replace(u'\r', u' '));
    ui::Dialogs::messageDialog(told, ui::DialogKind::Information, {ui::DialogButton::Ok});
}

}  // namespace zavro::purchase_parameters
