/*
 * Checks the printed check listing of an ICMS group through its text. A test first changes rows
 * through the fixture's connection, then calls listingOf, which builds the report, writes it to a
 * PDF in a temporary folder and reads that PDF back. Changes made after that call would not be in
 * the listing. Expected values that depend on the data, such as the number of taxed items, the
 * user or the page total, are read from the database or the PDF instead of being fixed here.
 */
#include "icms_fixture.h"

#include <icms_groups/group_check_listing.h>
#include <pdf_reader.h>
#include <report/layout.h>
#include <report/output.h>

#include <QTemporaryDir>

using namespace zavro;

namespace {

class CheckListingTest : public test::SuiteTest {
protected:
    // The listing of the group with the code, read back from its PDF.
    test::PdfContents listingOf(int groupCode) {
        icms_groups::GroupCheckListing listing(*connection);
        listing.open(groupKeyOf(groupCode));
        report::Document document(listing.ppReport1);
        const QString path = folder.filePath("listing.pdf");
        QString error;
        EXPECT_TRUE(report::writePdf(document, path, &error)) << error.toStdString();
        EXPECT_TRUE(test::pdfPageToPng(path, 1, test::picture(QStringLiteral("icms_check_listing_%1").arg(groupCode)).chopped(4)));
        return test::readPdf(path);
    }
    // The group must exist, because front() needs at least one row in the result.
    db::Value groupKeyOf(int code) {
        return test::allRows(*connection, "SELECT sequencial_grupo_icms FROM zavro_ven.grupo_icms WHERE "
                                          "codigo_grupo_icms = :c",
                             {{"c", code}})
            .front()[0];
    }
    // DISTINCT counts an item once however many taxes it has: an item with three tax rows adds 1,
    // just as the listing should print one tax heading for it.
    int taxedItems(int code) {
        return static_cast<int>(
            test::allRows(*connection, "SELECT COUNT(DISTINCT t.sequencial_item_grupo_icms) FROM "
                                       "zavro_ven.item_grupo_icms_imposto t, zavro_ven.item_grupo_icms i WHERE "
                                       "t.sequencial_item_grupo_icms = i.sequencial_item_grupo_icms AND "
                                       "i.sequencial_grupo_icms = :g",
                          {{"g", groupKeyOf(code)}})
                .front()[0]
                .toDouble());
    }
    // Deleted with the fixture object, so the fixed name listing.pdf is not shared between tests;
    // a second listingOf in the same test writes to the same path.
    QTemporaryDir folder;
};

TEST_P(CheckListingTest, ListsTheGroupByDestinationWithTheTaxesUnderTaxedItems) {
    // A remark found nowhere else in the expectations shows that the listing prints the item's own
    // text.
    connection->execute("UPDATE zavro_ven.item_grupo_icms SET observacao = 'Conferir com o setor' "
                        "WHERE sequencial_item_grupo_icms = 1");
    const test::PdfContents pdf = listingOf(30);
    const QString text = pdf.text();
    for (const char* expected : {"Grupo ICMS:", "Destino:", "Categoria", "CFOP", "S.Tribut.", "Observação",
                                 "17,00 %", "Conferir com o setor", "Zavro - Sistemas Corporativos"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(text.count("Impostos Agregados"), taxedItems(30));
    EXPECT_TRUE(text.contains("Fundeinfra"));
    EXPECT_TRUE(text.contains("1,65 %"));
    const QString user = test::allRows(*connection, "SELECT USER FROM dual").front()[0].toString();
    EXPECT_TRUE(text.contains("Usuário: " + user));
    // The total comes from the PDF itself, so the check holds for however many pages the data
    // fills.
    EXPECT_TRUE(text.contains(QStringLiteral("Página 1 de %1").arg(pdf.pageCount())));
    // indexOf gives -1 for a missing text, which would pass this comparison; the checks above
    // establish that the destination label is present.
    EXPECT_LT(text.indexOf("Destino:"), text.indexOf("Impostos Agregados"));
}

TEST_P(CheckListingTest, AGroupWithoutItemsPrintsItsHeaderAlone) {
    // The insert gives no sequencial_grupo_icms; listingOf looks the key up by the code 50.
    connection->execute("INSERT INTO zavro_ven.grupo_icms (codigo_grupo_icms, descricao) VALUES (50, 'Sem itens')");
    const QString text = listingOf(50).text();
    EXPECT_TRUE(text.contains("Grupo ICMS:"));
    EXPECT_TRUE(text.contains("Sem itens"));
    EXPECT_FALSE(text.contains("Destino:"));
}

TEST_P(CheckListingTest, AnItemWithoutCategoryOrKnownSituationIsPrinted) {
    // An item with no category would drop out of a plain inner join with the categories, so
    // finding its remark in the text shows that the row survives. The situation code itself must
    // be printed too.
    connection->execute("UPDATE zavro_ven.item_grupo_icms SET sequencial_categoria_pedido = NULL, "
                        "codigo_situacao_tributaria = '999', observacao = 'Item incompleto' "
                        "WHERE sequencial_item_grupo_icms = 1");
    const QString text = listingOf(30).text();
    EXPECT_TRUE(text.contains("Item incompleto"));
    EXPECT_TRUE(text.contains("999"));
}

ZAVRO_ON_EVERY_SUITE_BACKEND(CheckListingTest);

}  // namespace
