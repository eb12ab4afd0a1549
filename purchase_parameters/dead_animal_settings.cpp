#include "dead_animal_settings.h"

#include <db/query.h>

namespace zavro::purchase_parameters {

namespace {

const char* const kColumns[] = {"TIPIFICACAO_MORTOS",         "DESCRICAO_DESTINO_MORTOS",   "QUALIDADE_MORTOS",
                                "DESCRICAO_QUALIDADE_MORTOS", "TIPIFICACAO_SEQUESTRO",      "DESCRICAO_DESTINO_SEQUEST",
                                "QUALIDADE_SEQUESTRO",        "DESCRICAO_QUALIDADE_SEQUEST"};

}  // namespace

void clearDeadAnimalSettings(db::Query& record) {
    for (const char* column : kColumns)
        record.fieldByName(QLatin1String(column)).setValueIfDifferent(db::Value());
}

void dropUnreportedDeadAnimalSettings(db::Query& record) {
    if (record.fieldByName(QStringLiteral("INFORMAR_ANIMAIS_MORTOS")).asFloat() != 1)
        clearDeadAnimalSettings(record);
}

}  // namespace zavro::purchase_parameters
