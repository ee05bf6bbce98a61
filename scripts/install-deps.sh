#!/usr/bin/env bash
# Installs with apt-get the build tools and libraries that are not already on
# this machine: a C++ compiler, CMake, GoogleTest, Google Benchmark, CLI11,
# nlohmann-json, clang-format, clang with its libFuzzer and sanitizer runtimes
# for the fuzz targets, Debian's python3 with the packages of the Python
# package, cpp-httplib and npm for `velko serve` (npm ci installs the pinned
# charting library of the page into web/node_modules), and Chromium with its
# driver and Selenium for the browser tests.
set -euo pipefail
need=()
command -v g++ >/dev/null 2>&1 || need+=(g++)
command -v cmake >/dev/null 2>&1 || need+=(cmake)
command -v make >/dev/null 2>&1 || need+=(make)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
[ -f /usr/include/CLI/CLI.hpp ] || need+=(libcli11-dev)
[ -f /usr/include/nlohmann/json.hpp ] || need+=(nlohmann-json3-dev)
command -v clang-format >/dev/null 2>&1 || need+=(clang-format)
# The Python package: Debian's python3 with pybind11, pandas, matplotlib,
# Dask distributed, tqdm and pytest; setuptools and venv to install it with pip.
py=/usr/bin/python3
[ -x "$py" ] || need+=(python3)
[ -f /usr/include/pybind11/pybind11.h ] || need+=(pybind11-dev)
for mod in pybind11:python3-pybind11 pandas:python3-pandas matplotlib:python3-matplotlib \
           distributed:python3-distributed tqdm:python3-tqdm pytest:python3-pytest \
           setuptools:python3-setuptools ensurepip:python3-venv; do
  [ -x "$py" ] && "$py" -c "import ${mod%%:*}" >/dev/null 2>&1 || need+=("${mod#*:}")
done
[ -x "$py" ] && "$py" -c "import sysconfig, os, sys; sys.exit(not os.path.exists(os.path.join(sysconfig.get_paths()['include'], 'Python.h')))" \
  || need+=(python3-dev)
# velko serve: the HTTP library and npm for the page's charting library.
[ -f /usr/include/httplib.h ] || need+=(libcpp-httplib-dev)
command -v pkg-config >/dev/null 2>&1 || need+=(pkg-config)
command -v npm >/dev/null 2>&1 || need+=(npm)
command -v clang++ >/dev/null 2>&1 || need+=(clang)
compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null || need+=(libclang-rt-14-dev)
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${need[@]}"
fi

# The browser tests: headless Chromium driven by Selenium. Where no browser can
# be installed, the browser tests skip and say so.
browser=()
command -v chromium >/dev/null 2>&1 || browser+=(chromium)
command -v chromedriver >/dev/null 2>&1 || browser+=(chromium-driver)
"$py" -c "import selenium" >/dev/null 2>&1 || browser+=(python3-selenium)
if [ ${#browser[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${browser[@]}" ||
    echo "install-deps: ${browser[*]} could not be installed; the browser tests will be skipped" >&2
fi

# The pinned charting library of the page (web/package-lock.json).
web="$(cd "$(dirname "$0")/.." && pwd)/web"
installed=$(node -p "require('$web/node_modules/echarts/package.json').version" 2>/dev/null || true)
wanted=$(node -p "require('$web/package.json').dependencies.echarts")
if [ "$installed" != "$wanted" ]; then
  (cd "$web" && npm ci --no-audit --no-fund)
fi
