#!/usr/bin/env bash
# Renews the README's pictures (docs/screens/): builds the release build, runs
# the screen tour on a fresh demo database and keeps a few chosen screens.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
./run.sh -- --init-db "sqlite:$work/demo.db" >/dev/null
./run.sh -- --db "sqlite:$work/demo.db" --screenshots "$work/tour"
chosen=(F_ParametrosCompraGado F_ParametrosCompraGadoDetalhe F_ParametrosCompraGadoDetalhe-Pesagem
        F_Grupo_Icms_Item F_PesquisaGlobal5 PreviewWindow)
mkdir -p docs/screens
rm -f docs/screens/*.png
for screen in "${chosen[@]}"; do
  cp "$work/tour/$screen.png" docs/screens/
done
echo "docs/screens: ${#chosen[@]} pictures from $(ls "$work/tour" | wc -l) screens"
