#pragma once

#include <QStringList>

namespace zavro::icms_groups {

// The statements that read a benefit's codes back, by the parameter named.
const QStringList& companyByCode();     // :codigo_empresa
const QStringList& speciesByCode();     // :codigo_especie (text)
const QStringList& supplierByCode();    // :codigo_fornecedor
const QStringList& historyById();       // :id_historico_icms
const QStringList& costObjectByCode();  // :codigo_objeto_custo (text)

}  // namespace zavro::icms_groups
