"""A log-in that hangs ends when the collaborator changes the log-in mode."""
import threading
import time


def test_a_hanging_login_ends_early_when_the_mode_changes(client, drive):
    drive.store.set_login_mode("timeout", wait_ms=20000)
    outcome = {}

    def log_in():
        outcome["error"] = client.error("gdocs.login", {"user": "", "password": ""})

    started = time.monotonic()
    worker = threading.Thread(target=log_in)
    worker.start()
    time.sleep(0.2)
    drive.store.set_login_mode("accept")
    worker.join(5)
    assert not worker.is_alive()
    assert outcome["error"][0] == -32001
    assert time.monotonic() - started < 5


def test_the_wait_is_the_whole_time_while_the_mode_stays(client, drive):
    drive.store.set_login_mode("timeout", wait_ms=300)
    started = time.monotonic()
    assert client.error("gdocs.login", {"user": "", "password": ""})[0] == -32001
    assert time.monotonic() - started >= 0.3


def test_the_collaborator_waits_until_no_login_hangs(client, drive):
    drive.store.set_login_mode("timeout", wait_ms=20000)
    worker = threading.Thread(target=lambda: client.error("gdocs.login", {"user": "", "password": ""}))
    worker.start()
    time.sleep(0.2)
    with drive.store.transaction() as index:
        assert index["login"]["hanging"] == 1
    assert not drive.store.wait_for_hanging_logins(0)
    drive.store.set_login_mode("accept")
    assert drive.store.wait_for_hanging_logins(5000)
    worker.join(5)
    assert not worker.is_alive()
