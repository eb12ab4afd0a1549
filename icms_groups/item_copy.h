#pragma once

#include <framework/base_forms.h>
#include <framework/lookup.h>

class QGroupBox;
class QLabel;

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::framework {
class TNumEdit;
}

namespace zavro::icms_groups {

class TF_Grupo_Icms_Detalhe;

// Copies the group detail's current item as a new item of the same group for
// another destination, order category, nature of operation, tax situation and
// rate; the other copied values come from the item shown as the source.
class TF_Grupo_Icms_Detalhe_Copiar : public framework::TF_Single_Form {
public:
    TF_Grupo_Icms_Detalhe_Copiar(TF_Grupo_Icms_Detalhe& detail, const framework::SearchDialogs& search,
                                 QWidget* parent = nullptr);

    void SpeedButton5Click();
    // Exit handlers of the lookups: each fills its description.
    void Edit1Exit();
    void nEdit2Exit();
    void nEdit3Exit();
    void Edit2Exit();

    ui::Edit* Edit1;
    framework::TNumEdit* nEdit2;
    ui::Edit* nEdit3;
    ui::Edit* Edit2;
    framework::TNumEdit* nEdit5;
    ui::SpeedButton* B_Destino;
    ui::SpeedButton* B_Categoria;
    ui::SpeedButton* B_Natureza;
    ui::SpeedButton* B_Situacao;
    QLabel* Label14;
    QLabel* Label15;
    QLabel* Label16;
    QLabel* Label17;
    ui::SpeedButton* SpeedButton5;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The destination starts as the source item.
    void FormShow();
    QGroupBox* originGroup();
    QGroupBox* destinationGroup();
    void connectLookups(const framework::SearchDialogs& search);
    QString description(const char* table, const char* column, const char* key, const char* condition,
                        const db::Value& value) const;
    db::Query& source() const;

    TF_Grupo_Icms_Detalhe& detail_;
    db::Connection& database_;
};

}  // namespace zavro::icms_groups
