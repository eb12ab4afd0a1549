#!/usr/bin/env bash
# Renews the README's pictures (docs/screens/): builds the release build, runs
# the screen tour on a fresh demo database and keeps a few chosen screens.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
./run.sh -- --init-db "sqlite:$work/demo.db" >/dev/null
# A few changes of company 1 for the history's picture, as its saves write them.
while IFS=$'\t' read -r at user table key column before after; do
  build-release/bin/zavro-sql "sqlite:$work/demo.db" --param q="$at" --param u="$user" --param t="$table" \
    --param k="$key" --param c="$column" --param a="$before" --param n="$after" \
    "INSERT INTO ZAVRO_PEC.PARAMETROS_HISTORICO (DATA_ALTERACAO, USUARIO, CODIGO_EMPRESA, TABELA, CHAVE, COLUNA, OPERACAO, VALOR_ANTERIOR, VALOR_NOVO) VALUES (TO_DATE(:q, 'YYYY-MM-DD HH24:MI:SS'), :u, 1, :t, :k, :c, 'A', :a, :n)" 2>/dev/null >/dev/null
done <<'ROWS'
2026-03-02 08:14:05	MARCIA	ZAVRO_PEC.PARAMETROS	CODIGO_EMPRESA=1	SERIE	1	2
2026-03-05 16:40:12	JOAO	ZAVRO_PEC.PARAMETROS	CODIGO_EMPRESA=1	TIPO_IMPOSTO_FUNRURAL	3	4
2026-03-09 10:02:51	JOAO	ZAVRO_PEC.PARAMETROS_TFSA	ID_PARAMETROS_TFSA=1	ALIQUOTA	2.5	2.75
2026-03-11 09:05:33	ANA	ZAVRO_PEC.PARAMETROS	CODIGO_EMPRESA=1	DESTACA_FUNRURAL_NOTA	0	1
ROWS
./run.sh -- --db "sqlite:$work/demo.db" --screenshots "$work/tour"
chosen=(F_ParametrosCompraGado F_ParametrosCompraGadoDetalhe F_ParametrosCompraGadoDetalhe-Pesagem
        F_Grupo_Icms_Item F_PesquisaGlobal5 PreviewWindow F_HistoricoAlteracoes)
mkdir -p docs/screens
rm -f docs/screens/*.png
for screen in "${chosen[@]}"; do
  cp "$work/tour/$screen.png" docs/screens/
done
echo "docs/screens: ${#chosen[@]} pictures from $(ls "$work/tour" | wc -l) screens"
