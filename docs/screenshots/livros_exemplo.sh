#!/usr/bin/env bash
# Rebuilds the example book behind the screenshots of the statutory books in a scratch HOME
# and renders the first page of each book: docs/screenshots/livros_exemplo.sh [PASTA]
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
PASTA=${1:-$(mktemp -d)}
CLI="$RAIZ/build/src/cli/contabil-cli"
export HOME="$PASTA/home" XDG_DATA_HOME="$PASTA/home/dados" XDG_CONFIG_HOME="$PASTA/home/config" CONTABIL_SENHA=exemplo
mkdir -p "$HOME" "$XDG_CONFIG_HOME/contabil"
cd "$PASTA"
python3 "$RAIZ/docs/screenshots/livros_exemplo.py"
echo exemplo > senha.txt
"$CLI" init --admin-senha-arquivo senha.txt
"$CLI" plano importar plano.csv
"$CLI" centros importar centros.csv
"$CLI" lancamentos importar lancamentos.csv
isql-fb -q -ch UTF8 -user SYSDBA "$XDG_DATA_HOME/contabil/fatura.fdb" -i empresa.sql
printf '[main]\r\nrepresentante=JOSÉ CARLOS OLIVEIRA\r\ncpf=987.654.321-00\r\n' > "$XDG_CONFIG_HOME/contabil/user.ini"
"$CLI" balancete --de 01/01/2024 --ate 31/12/2024 --saida balancete.pdf
"$CLI" razao --de 01/01/2024 --ate 31/12/2024 --saida razao.pdf
"$CLI" diario --de 01/01/2024 --ate 31/12/2024 --pagina-inicial 2 --saida diario.pdf
"$CLI" termo abertura --livro 1 --pagina-inicial 1 --pagina-final 20 --data "2 de janeiro de 2024" --saida termo.pdf
"$CLI" balanco --de 01/01/2024 --ate 31/12/2024 --saida balanco.pdf
"$CLI" dre --de 01/01/2024 --ate 31/12/2024 --antes-encerramento --coluna-resultado --saida dre.pdf
"$CLI" analise-vertical --ano 2023 --sem-quebra --saida analise-vertical.pdf
"$CLI" balancete-2-periodos --ano1 2024 --ano2 2025 --grau 5 --saida balancete-2-periodos.pdf
"$CLI" balanco-comparado --ano1 2024 --ano2 2025 --saida balanco-comparado.pdf
"$CLI" balancete-anual --ano 2024 --grau todos --saida balancete-anual.pdf
for f in balancete razao diario termo balanco dre analise-vertical balancete-2-periodos balanco-comparado balancete-anual; do pdftoppm -png -r 80 -f 1 -l 1 "$f.pdf" "$f"; done
echo "PDFs e imagens em $PASTA"
