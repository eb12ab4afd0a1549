#pragma once

#include "dialect.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zavro::db::odbc {

// A translated statement as ODBC takes it: a plain `?` at every placeholder
// ($1 or ?1 of the translations, ? of the production dialect) and, for each
// marker, which of the part's values it takes. A parameter used twice is
// bound at both of its markers.
class MarkedStatement {
public:
    explicit MarkedStatement(const QString& translatedText);

    // The text; a marker given a type reads CAST(? AS type) instead.
    QString text(const QStringList& markerTypes = {}) const;
    int markers() const { return static_cast<int>(valueOfMarker_.size()); }
    int valueOf(int marker) const { return valueOfMarker_[static_cast<std::size_t>(marker)]; }

private:
    QStringList pieces_;  // the text around the markers, one more than there are markers
    std::vector<int> valueOfMarker_;
};

}  // namespace zavro::db::odbc
