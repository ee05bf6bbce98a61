"""Builds the compiled module _velko with CMake (python/CMakeLists.txt, which
takes the engine from the repository around this folder) and installs it
inside the velko package.

    python3 -m pip install --no-build-isolation ./python

CMAKE_BUILD_PARALLEL_LEVEL limits the build's jobs; ccache is used when it is
on PATH. VELKO_CMAKE_ARGS adds arguments to the CMake configuration.
"""

import os
import shlex
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = Path(__file__).resolve().parent


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        import pybind11

        build = Path(self.build_temp).resolve() / "cmake"
        build.mkdir(parents=True, exist_ok=True)
        configure = ["cmake", "-S", str(HERE), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                     f"-DPython_EXECUTABLE={sys.executable}", f"-Dpybind11_DIR={pybind11.get_cmake_dir()}"]
        if shutil.which("ninja"):
            configure += ["-G", "Ninja"]
        if shutil.which("ccache"):
            configure.append("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
        configure += shlex.split(os.environ.get("VELKO_CMAKE_ARGS", ""))
        subprocess.run(configure, check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(os.cpu_count() or 1)
        subprocess.run(["cmake", "--build", str(build), "--target", "_velko", "-j", jobs], check=True)
        built = sorted(build.glob("_velko*.so"))
        if not built:
            raise RuntimeError(f"the CMake build in {build} made no _velko module")
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built[0], target)


setup(ext_modules=[Extension("velko._velko", sources=[])], cmdclass={"build_ext": CMakeBuild})
