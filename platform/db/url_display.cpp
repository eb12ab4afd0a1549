#include "url_display.h"

#include <QRegularExpression>

namespace zavro::db {

QString withoutSecrets(const QString& text) {
    // scheme://user:secret@ ... : the secret runs to the last '@' before the host.
    static const QRegularExpression authority(QStringLiteral(R"(([A-Za-z][A-Za-z0-9+.-]*://[^:/?#@\s]*):[^/?#\s]*@)"));
    // password=secret in a URL's query or a keyword string, PWD=secret in ODBC's: to the next separator.
    static const QRegularExpression keyword(QStringLiteral(R"(((?:^|[?&;\s])(?:password|pwd)\s*=\s*)(\{[^}]*\}|'[^']*'|[^&;\s]*))"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString shown = text;
    shown.replace(authority, QStringLiteral("\\1:***@"));
    shown.replace(keyword, QStringLiteral("\\1***"));
    return shown;
}

QString displayUrl(const QString& url) { return withoutSecrets(url); }

}  // namespace zavro::db
