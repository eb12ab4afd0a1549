#include "../plugin/module_fixture.h"

#include <modal_driver.h>
#include <pdf_reader.h>

#include <db/database_error.h>
#include <session/accounting_inconsistencies.h>
#include <report/layout.h>
#include <report/output.h>
#include <ui/grid_view.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace zavro;

namespace {

class ErrorDialogTest : public test::ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        plugin::DBSync(*connection);
    }
    void recordInconsistencies(int count, const QString& description = "Empenho inexistente") {
        for (int i = 1; i <= count; ++i)
            connection->execute("INSERT INTO zavro_fis.inconsistencia_contabilizacao (codigo_empresa, data, especie, "
                                "documento, chave, descricao_erro) VALUES (1, :d, :e, :doc, 'EMPENHO', :t)",
                                {{"d", QDate(2026, 12, 4 - i)}, {"e", QStringLiteral("ESP%1").arg(i)},
                                 {"doc", QStringLiteral("DOC%1").arg(i)}, {"t", description}});
    }
    int recorded() {
        return static_cast<int>(
            test::allRows(*connection, "SELECT codigo_empresa FROM zavro_fis.inconsistencia_contabilizacao").size());
    }
};

TEST_P(ErrorDialogTest, TheDatabaseTranslatesTheMessageAndTheRawTextIsKept) {
    QString shown;
    const auto pending = test::onNextModal([&](QWidget* dialog) {
        shown = plugin::F_Erro->Memo1->toPlainText();
        EXPECT_TRUE(test::grabToPng(dialog, test::picture("error_dialog")));
        QTest::keyClick(plugin::F_Erro->Memo1, Qt::Key_Return);
    });
    const QString raw = onPostgres() ? "duplicate key value violates unique constraint \"empresa_pkey\""
                                     : "UNIQUE constraint failed: EMPRESA.CODIGO_EMPRESA";
    plugin::reportUnhandled(db::DatabaseError(db::DatabaseError::Category::UniqueViolation, raw));
    EXPECT_EQ(shown, "Já existe um registro com esta chave.");
    EXPECT_EQ(plugin::F_Erro->sMensagemTecnica, raw);
    EXPECT_FALSE(plugin::F_Erro->isVisible());
}

TEST_P(ErrorDialogTest, ASaveAnotherUserStoppedIsToldInTheUsersLanguage) {
    const struct {
        int language;
        db::DatabaseError::Category category;
        bool readAgain;  // a list written row by row shows what is stored again
        const char* shown;
    } cases[] = {
        {1, db::DatabaseError::Category::RecordChanged, false,
         "O registro foi alterado por outro usuário depois de lido (NOME, PERCENTUAL). Nada foi gravado: os seus valores "
         "continuam na tela. Saia sem gravar e abra o registro de novo para ver as alterações."},
        {3, db::DatabaseError::Category::RecordChanged, false,
         "The record was changed by another user after it was read (NOME, PERCENTUAL). Nothing was saved: your values "
         "are still on the screen. Leave without saving and open the record again to see the changes."},
        {1, db::DatabaseError::Category::RecordChanged, true,
         "O registro foi alterado por outro usuário depois de lido (NOME, PERCENTUAL). Nada foi gravado: a lista mostra "
         "agora o que está gravado; refaça a sua alteração se ainda for o caso."},
        {2, db::DatabaseError::Category::RecordGone, false, "El registro fue borrado por otro usuario. No se grabó nada."},
    };
    for (const auto& [language, category, readAgain, expected] : cases) {
        plugin::DataModule_Library->siLangDispatcher_Main.setActiveLanguage(language);
        QString shown;
        const auto pending = test::onNextModal([&](QWidget*) {
            shown = plugin::F_Erro->Memo1->toPlainText();
            QTest::keyClick(plugin::F_Erro->Memo1, Qt::Key_Return);
        });
        db::RecordConflict conflict(category, "Another session changed the record", {"NOME", "PERCENTUAL"}, {});
        if (readAgain)
            conflict.setReadAgain();
        plugin::reportUnhandled(conflict);
        EXPECT_EQ(shown, QString::fromUtf8(expected));
        EXPECT_EQ(plugin::F_Erro->sMensagemTecnica, "Another session changed the record");
    }
    plugin::DataModule_Library->siLangDispatcher_Main.setActiveLanguage(1);
}

TEST_P(ErrorDialogTest, ASaveHeldUpByAnotherUsersWriteIsToldBusyInTheUsersLanguage) {
    const struct {
        int language;
        const char* shown;
    } cases[] = {
        {1, "O banco de dados está ocupado com a gravação de outro usuário. Nada foi gravado: os seus valores "
            "continuam na tela. Tente gravar de novo em instantes."},
        {2, "La base de datos está ocupada con la grabación de otro usuario. No se grabó nada: sus valores siguen en "
            "la pantalla. Intente grabar de nuevo en unos instantes."},
        {3, "The database is busy with another user's save. Nothing was saved: your values are still on the screen. "
            "Try saving again in a moment."},
    };
    for (const auto& [language, expected] : cases) {
        plugin::DataModule_Library->siLangDispatcher_Main.setActiveLanguage(language);
        QString shown;
        const auto pending = test::onNextModal([&](QWidget*) {
            shown = plugin::F_Erro->Memo1->toPlainText();
            QTest::keyClick(plugin::F_Erro->Memo1, Qt::Key_Return);
        });
        plugin::reportUnhandled(db::DatabaseError(db::DatabaseError::Category::Busy, "database is locked", "5"));
        EXPECT_EQ(shown, QString::fromUtf8(expected));
        EXPECT_EQ(plugin::F_Erro->sMensagemTecnica, "database is locked");
    }
    plugin::DataModule_Library->siLangDispatcher_Main.setActiveLanguage(1);
}

// A message that quotes a connection's URL shows it, and copies it, without its secret.
TEST_P(ErrorDialogTest, AUrlsSecretIsNeitherShownNorCopied) {
    QString shown;
    const auto pending = test::onNextModal([&](QWidget*) {
        shown = plugin::F_Erro->Memo1->toPlainText();
        QTest::keyClick(plugin::F_Erro->Memo1, Qt::Key_Return);
    });
    plugin::reportUnhandled(db::DatabaseError(db::DatabaseError::Category::ConnectionLost,
                                              "cannot open database postgresql://zavro:s3cret@dbhost/zavro (refused)"));
    EXPECT_EQ(plugin::F_Erro->sMensagemTecnica, "cannot open database postgresql://zavro:***@dbhost/zavro (refused)");
    EXPECT_FALSE(shown.contains("s3cret")) << shown.toStdString();
}

TEST_P(ErrorDialogTest, TheTechnicalInformationIsCopiedLineByLine) {
    plugin::F_Erro->sMensagemTecnica = "R";
    // The memo's text, and its lines as copied: each ended by one line break.
    const std::pair<QString, QString> cases[] = {{"X", "X\n"}, {"X\nY", "X\nY\n"}, {"X\n", "X\n"}};
    for (const auto& [memo, lines] : cases) {
        plugin::F_Erro->Memo1->setPlainText(memo);
        plugin::F_Erro->Copiarinformaestcnicas1->trigger();
        EXPECT_EQ(QApplication::clipboard()->text(),
                  "****** Mensagem Exibida ******\n" + lines + "\n\n****** Mensagem Técnica ******\nR\n")
            << memo.toStdString();
    }
}

TEST_P(ErrorDialogTest, AnAccountingErrorListsTheInconsistenciesAndClearsThem) {
    recordInconsistencies(3, QString(300, QLatin1Char('d')) + " FIM");
    QString footer;
    QStringList order;
    int rows = 0;
    const auto pending = test::onNextModal([&](QWidget* window) {
        auto* list = session::F_ProcessarContabilizacaoInconsistencia.get();
        ASSERT_EQ(window, list);
        footer = list->cxGrid1->footerText();
        rows = list->Q_Inconsistencia.recordCount();
        for (list->Q_Inconsistencia.first(); !list->Q_Inconsistencia.eof(); list->Q_Inconsistencia.next())
            order << list->Q_Inconsistencia.fieldByName("ESPECIE").asString();
        EXPECT_EQ(list->Q_Inconsistencia.fieldByName("DESCRICAO").asString().size(), 250);
        EXPECT_TRUE(test::grabToPng(window, test::picture("inconsistencias")));
        window->close();
    });
    plugin::reportUnhandled(db::DatabaseError(db::DatabaseError::Category::Other, "ORA-20001: CTB_ONLINE falhou"));
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(order, (QStringList{"ESP3", "ESP2", "ESP1"})) << "by date, then kind";
    EXPECT_EQ(footer, "Total:3");
    EXPECT_EQ(recorded(), 0) << "cleared afterwards";
    EXPECT_EQ(session::F_ProcessarContabilizacaoInconsistencia, nullptr);
    EXPECT_TRUE(plugin::F_Erro->sMensagemTecnica.isEmpty()) << "no error dialog for it";
}

TEST_P(ErrorDialogTest, AnAccountingErrorWithNothingRecordedShowsNothing) {
    plugin::reportUnhandled(db::DatabaseError(db::DatabaseError::Category::Other, "CTB_ONLINE"));
    EXPECT_EQ(recorded(), 0);
    EXPECT_TRUE(plugin::F_Erro->sMensagemTecnica.isEmpty());
    EXPECT_TRUE(user.told.isEmpty());
}

TEST_P(ErrorDialogTest, TheMarkerCountsOnlyInCapitals) {
    const auto pending = test::onNextModal([&](QWidget*) { plugin::F_Erro->SpeedButton1->click(); });
    plugin::reportUnhandled(std::runtime_error("erro ctb_online minúsculo"));
    EXPECT_EQ(plugin::F_Erro->sMensagemTecnica, "erro ctb_online minúsculo");
}

TEST_P(ErrorDialogTest, WhenTranslatingFailsTheRawTextIsStillShown) {
    plugin::DataModule_Library->detach();
    plugin::DataModule_Library->Params = {"SERVER NAME="};
    plugin::reportUnhandled(std::runtime_error("falha sem conexão"));
    EXPECT_EQ(user.told, QStringList{"falha sem conexão"});
}

TEST_P(ErrorDialogTest, ThePrintedListHasTheWholeDescriptionAndTheCompanyHeader) {
    recordInconsistencies(2, QString(300, QLatin1Char('d')) + " FIM");
    connection->execute("BEGIN ZAVRO.PKG_ZAVRO.SET_EMPRESA(0); END;");
    session::TF_ProcessarContabilizacaoInconsistencia list(connection.get());
    EXPECT_EQ(list.sEmpresaContabil, "<Todas>");
    const QString today = QDate::currentDate().toString("dd/MM/yyyy");
    EXPECT_EQ(list.sPeriodoContabil, today + " a " + today);
    report::Document document(list.Relatorio);
    QTemporaryDir folder;
    const QString path = folder.filePath("inconsistencias.pdf");
    ASSERT_TRUE(report::writePdf(document, path));
    const QString text = test::readPdf(path).text();
    EXPECT_TRUE(text.contains("Relação Inconsistências Contabilização"));
    EXPECT_TRUE(text.contains("<Todas>"));
    EXPECT_EQ(text.count("FIM"), 2) << "the printed description is not cut at 250 characters";
    EXPECT_TRUE(text.contains("Zavro - Sistemas Corporativos - RB"));
    EXPECT_TRUE(text.contains(QRegularExpression("Emissão:\\s*" + QRegularExpression::escape(today))));
    EXPECT_FALSE(text.contains(QRegularExpression("\\d\\d:\\d\\d"))) << "the printing date without its time";
    EXPECT_TRUE(test::pdfPageToPng(path, 1, test::picture("inconsistencias_relatorio").chopped(4)));
}

ZAVRO_ON_EVERY_SUITE_BACKEND(ErrorDialogTest);

}  // namespace
