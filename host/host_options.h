#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace zavro::host {

struct HostOptions {
    QString databaseUrl;      // empty: the embedded demo database
    bool initOnly = false;    // --init-db: create schema and demo data, then stop
    int language = 1;
    int company = 1;
    bool modal = false;
    QString screenshotFolder; // --screenshots DIR: save the screens as PNG files and stop
    bool checkParameters = false;  // --check-parameters: print the rules every company fails, and stop
    std::optional<int> historyCompany;  // --history COMPANY: print the company's history of changes, and stop
    QDate historySince;                 // --since DATE (yyyy-MM-dd): only the changes from that day on
    bool help = false;                  // --help: print the usage, and stop
};

// Reads the command line (without the program name). On a bad argument,
// returns nothing and puts a one-line explanation into `error`.
std::optional<HostOptions> parseHostOptions(const QStringList& arguments, QString& error);

QString hostUsage();
// What --help prints: the usage and a line per option.
QString hostHelp();

}  // namespace zavro::host
