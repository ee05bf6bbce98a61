"""pip builds and installs the package with its compiled module (offline,
with Debian's build tools) into a virtual environment; the installed package
imports and runs from any folder without PYTHONPATH."""

import os
import subprocess
import sys
import textwrap

from conftest import EXAMPLES, ROOT


def test_pip_installs_a_package_that_runs_from_any_folder(tmp_path):
    env_dir = tmp_path / "env"
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", str(env_dir)], check=True)
    python = env_dir / "bin" / "python"
    env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    env.setdefault("CMAKE_BUILD_PARALLEL_LEVEL", "3")
    done = subprocess.run([str(python), "-m", "pip", "install", "--no-build-isolation", "--no-index", "--quiet",
                           str(ROOT / "python")], env=env, capture_output=True, text=True, check=False)
    assert done.returncode == 0, done.stdout[-3000:] + done.stderr[-3000:]

    elsewhere = tmp_path / "elsewhere"
    elsewhere.mkdir()
    script = textwrap.dedent(f"""
        import os, velko
        assert velko.__file__.startswith({str(env_dir)!r}), velko.__file__
        r = velko.run({str(EXAMPLES / "si_concrete_pile_clay.dat")!r})
        assert r.completed and not os.path.exists(os.path.dirname(r.report_file))
        print(r.method("API").ultimate_capacity.iloc[-1])
    """)
    done = subprocess.run([str(python), "-c", script], cwd=elsewhere, env=env, capture_output=True, text=True,
                          check=False)
    assert done.returncode == 0, done.stderr
    assert float(done.stdout) > 0
