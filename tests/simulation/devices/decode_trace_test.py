"""Decodes a CAN trace of the simulated bus with the controllers' DBC file.

Usage: decode_trace_test.py <trace producer> <DBC file> [<emulator command>...]

Runs the producer with ORVEX_SIM_CAN_TRACE pointing at a fresh file, reads
that candump log with python-can, and checks that every frame is a message of
the DBC and that the messages decode into the fields the producer set up.
"""
import os
import subprocess
import sys
import tempfile
import time
from decimal import Decimal

import can
import canmatrix
import canmatrix.formats

# Message name -> signals that at least one of its frames must decode to.
EXPECTED = {
    "ConfigureFrequency": {"MotorIndex": 0, "Frequency": 1000},
    "HeartbeatActive": {},
    "SetMotorSpeed": {"MotorIndex": 0, "SpeedMagnitude": 50, "SpeedNotNegative": 1,
                      "SpeedNotPositive": 0},
    "DeviceNumberQuery": {},
    "DeviceNumberReply": {"DeviceNumber": 1},
    "FrequencyReply": {"FrequencyLowByte": 1000 & 0xFF},
    "FirmwareReply": {"FirmwareMajor": 1, "FirmwareMinor": 2, "FirmwarePatch": 3},
    "HardwareReply": {"ModelCode": 1, "HardwareVersion": 3},
    "SerialReply1": {"SerialWord1": 0xABCD},
    "SerialReply2": {"SerialWord2": 0x12345678},
    "SerialReply3": {"SerialWord3": 0xDEADBEEF},
    "CurrentQuery": {"MotorIndex": 2},
    "CurrentReply": {"CurrentWhole": 12, "CurrentFraction": Decimal("0.34")},
    "TemperatureReply": {"TemperatureWhole": 41, "TemperatureFraction": Decimal("0.27")},
    "SpeedQuery": {"MotorIndex": 1},
    "SpeedReply": {"Speed": 1234},
    "ResetEncoder": {"MotorIndex": 0},
    "EncoderPeriodic3": {"EncoderCount3": -5},
    "DisableMotor": {"MotorIndex": 0},
}


def run_producer(command, path):
    env = dict(os.environ, ORVEX_SIM_CAN_TRACE=path)
    subprocess.run(command, env=env, check=True, timeout=120)
    return list(can.CanutilsLogReader(path))


def decode_all(db, messages):
    decoded = {}
    for message in messages:
        assert message.is_extended_id, message
        frame = db.frame_by_id(canmatrix.ArbitrationId(message.arbitration_id, extended=True))
        assert frame is not None, f"not in the DBC: {message.arbitration_id:08X}"
        values = {name: signal.phys_value
                  for name, signal in frame.decode(bytes(message.data)).items()}
        decoded.setdefault(frame.name, []).append(values)
    return decoded


def main():
    producer, dbc = sys.argv[1:3]
    # A cross-built producer runs under the emulator that follows.
    command = sys.argv[3:] + [producer]
    db = canmatrix.formats.loadp_flat(dbc)
    with tempfile.TemporaryDirectory() as folder:
        messages = run_producer(command, os.path.join(folder, "can.log"))
    failures = []
    # Wall-clock stamps of this run, in order.
    stamps = [message.timestamp for message in messages]
    if not stamps or abs(stamps[0] - time.time()) > 600:
        failures.append(f"implausible time stamps: {stamps[:1]}")
    decoded = decode_all(db, messages)
    for name, fields in EXPECTED.items():
        frames = decoded.get(name, [])
        if not any(all(values.get(k) == v for k, v in fields.items()) for values in frames):
            failures.append(f"{name}: wanted {fields}, trace has {frames[:3]}")
    for failure in failures:
        print("FAIL", failure)
    print(f"{len(messages)} frames, {len(decoded)} message kinds decoded")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
