# Debian packages the project needs, and a helper that installs the missing ones.
# Sourced by run.sh, test.sh and bench.sh.

# unixodbc-dev: the ODBC back-end; odbc-postgresql and libsqliteodbc: the drivers its tests go through.
# fonts-liberation2: the widths of Arial, Times New Roman and Courier New, the families the forms and reports are laid out in.
ZAVRO_BUILD_PACKAGES="cmake ninja-build g++ pkg-config ccache qt6-base-dev libgl-dev libsqlite3-dev libpq-dev unixodbc-dev libxlsxwriter-dev fonts-liberation2"
ZAVRO_TEST_PACKAGES="libgtest-dev libgmock-dev postgresql odbc-postgresql libsqliteodbc clang libclang-rt-dev xauth xvfb poppler-utils unzip"
ZAVRO_BENCH_PACKAGES="libbenchmark-dev postgresql odbc-postgresql libsqliteodbc"

# ensure_packages PKG...: installs what is missing when root, else names the apt-get line and fails.
ensure_packages() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    return 1
  fi
}
