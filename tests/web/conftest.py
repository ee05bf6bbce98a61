"""Fixtures of the web tests: a `velko serve` started on a free port, and a
headless Chromium driven by Selenium (the browser tests skip, saying why, where
no browser is installed)."""
import os
import re
import shutil
import signal
import subprocess
import time
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
VELKO = Path(os.environ.get("VELKO_CLI", ROOT / "build" / "velko"))


class Server:
    def __init__(self, *args):
        if not VELKO.exists():
            pytest.fail(f"{VELKO} is missing: build the program first (or set VELKO_CLI)")
        self.proc = subprocess.Popen([str(VELKO), "serve", "--port", "0", *args], stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True)
        first = self.proc.stdout.readline()
        match = re.search(r"(http://\S+?/)(\?token=([0-9a-f]+))?\s", first)
        if not match:
            self.stop()
            pytest.fail(f"velko serve printed no address: {first!r} {self.proc.stderr.read()!r}")
        self.url = match.group(1)
        self.token = match.group(3)
        self.banner = first

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        return self.proc.returncode


@pytest.fixture(scope="session")
def server():
    s = Server()
    yield s
    assert s.stop() == 0


@pytest.fixture
def start_server():
    started = []

    def start(*args):
        started.append(Server(*args))
        return started[-1]

    yield start
    for s in started:
        s.stop()


def _chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


@pytest.fixture(scope="session")
def browser():
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        pytest.skip("browser tests skipped: python3-selenium is not installed (scripts/install-deps.sh installs it)")
    chromium, driver = _chromium(), shutil.which("chromedriver")
    if not chromium or not driver:
        pytest.skip("browser tests skipped: chromium and chromium-driver are not installed "
                    "(scripts/install-deps.sh installs them where Debian has them)")
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for arg in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--window-size=1500,1300",
                "--disable-gpu", "--lang=en-US"):
        options.add_argument(arg)
    download_dir = Path(os.environ.get("VELKO_WEB_DOWNLOADS", "/tmp")) / f"velko-web-downloads-{os.getpid()}"
    download_dir.mkdir(parents=True, exist_ok=True)
    options.add_experimental_option("prefs", {"download.default_directory": str(download_dir),
                                              "download.prompt_for_download": False})
    drv = webdriver.Chrome(service=Service(driver), options=options)
    drv.download_dir = download_dir
    yield drv
    drv.quit()
    shutil.rmtree(download_dir, ignore_errors=True)
