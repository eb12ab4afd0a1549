#include "host_options.h"

namespace zavro::host {

QString hostUsage() {
    return QStringLiteral(
        "usage: zavro-host [--db URL] [--init-db [URL]] [--language 1|2|3] [--company N] [--modal] "
        "[--screenshots DIR] [--check-parameters] [--history COMPANY [--since DATE]] [--help]");
}

QString hostHelp() {
    return hostUsage() + QStringLiteral(
        "\n\n"
        "  --db URL            sqlite:/path/file.db, postgresql://user@host:port/database or odbc:DSN=name\n"
        "                      (default: the demo database in the user's data folder)\n"
        "  --init-db [URL]     create the suite schema and demo data in an empty database, and stop\n"
        "  --language 1|2|3    Portuguese, Spanish, English\n"
        "  --company N         the session's company\n"
        "  --modal             show the list modally\n"
        "  --screenshots DIR   save every screen as a PNG file in DIR, and stop\n"
        "  --check-parameters  print the rules each company's parameters fail (exit 1 when any fails)\n"
        "  --history COMPANY   print the company's history of changes, newest first, as tab-separated lines:\n"
        "                      time, user, company, setting, before, after, operation (I, A, E), table, key\n"
        "  --since DATE        with --history: only the changes from DATE (yyyy-MM-dd) on\n"
        "  --help              print this text, and stop\n");
}

namespace {

std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

std::optional<HostOptions> parseHostOptions(const QStringList& arguments, QString& error) {
    HostOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        auto value = [&]() -> QString { return hasValue ? arguments[++i] : QString(); };
        if (argument == u"--help" || argument == u"-h") {
            options.help = true;
        } else if (argument == u"--modal") {
            options.modal = true;
        } else if (argument == u"--check-parameters") {
            options.checkParameters = true;
        } else if (argument == u"--init-db") {
            options.initOnly = true;
            if (hasValue && !arguments[i + 1].startsWith(QStringLiteral("--")))
                options.databaseUrl = value();
        } else if (argument == u"--history" || argument == u"--since") {
            const QString text = hasValue ? value() : QString();
            if (argument == u"--history") {
                const auto company = wholeNumber(text);
                if (!company || *company < 1) {
                    error = QStringLiteral("--history: \"%1\" is not a company code").arg(text);
                    return std::nullopt;
                }
                options.historyCompany = *company;
            } else {
                options.historySince = QDate::fromString(text, Qt::ISODate);
                if (!options.historySince.isValid()) {
                    error = QStringLiteral("--since: \"%1\" is not a date (yyyy-MM-dd)").arg(text);
                    return std::nullopt;
                }
            }
        } else if (argument == u"--db" || argument == u"--language" || argument == u"--company" ||
                   argument == u"--screenshots") {
            if (!hasValue) {
                error = QStringLiteral("%1 needs a value").arg(argument);
                return std::nullopt;
            }
            const QString text = value();
            if (argument == u"--db") {
                options.databaseUrl = text;
            } else if (argument == u"--screenshots") {
                options.screenshotFolder = text;
            } else {
                const auto number = wholeNumber(text);
                if (!number || *number < 1 || (argument == u"--language" && *number > 3)) {
                    error = QStringLiteral("%1: \"%2\" is not %3").arg(argument, text,
                        argument == u"--language" ? QStringLiteral("1, 2 or 3") : QStringLiteral("a company code"));
                    return std::nullopt;
                }
                (argument == u"--language" ? options.language : options.company) = *number;
            }
        } else {
            error = QStringLiteral("unknown argument \"%1\"").arg(argument);
            return std::nullopt;
        }
    }
    if (options.historySince.isValid() && !options.historyCompany) {
        error = QStringLiteral("--since goes with --history");
        return std::nullopt;
    }
    return options;
}

}  // namespace zavro::host
