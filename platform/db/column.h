#pragma once

#include "value.h"

#include <QString>

#include <vector>

namespace zavro::db {

// Class of a result column, as the dataset exposes it to forms.
enum class FieldClass { Float, String, DateTime, Memo, Blob };

struct Column {
    QString name;
    FieldClass fieldClass = FieldClass::String;
};

using Row = std::vector<Value>;

}  // namespace zavro::db
