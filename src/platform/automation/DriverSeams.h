// Connects the driver's named logs and commands to the subsystems that answer them.
#pragma once

void InstallDriverSeams();
