# orvex_season_values(<prefix> <row>...): rows of three (a name, its 2026
# value, its 2027 value); sets <prefix><name> to this build's season's value
# in the caller's scope, and ORVEX_SEASON_NAMES to the names in order.
function(orvex_season_values prefix)
  if(ORVEX_PLATFORM EQUAL 2026)
    set(column 1)
  else()
    set(column 2)
  endif()
  set(rows "${ARGN}")  # quoted: an empty value is a row's value too
  list(LENGTH rows length)
  math(EXPR last "${length} - 1")
  set(names)
  foreach(index RANGE 0 ${last} 3)
    math(EXPR value "${index} + ${column}")
    list(GET rows ${index} name)
    list(GET rows ${value} picked)
    set(${prefix}${name} "${picked}" PARENT_SCOPE)
    list(APPEND names ${name})
  endforeach()
  set(ORVEX_SEASON_NAMES ${names} PARENT_SCOPE)
endfunction()

# WPILib's names as each season spells them, from one table: the layer's Java
# sources and the stand-in declarations are written from templates with these
# (configure_file @ONLY), so that the two seasons' sources are never written
# twice. A row: the variable, its 2026 value, its 2027 value.
set(rows
  # Java packages
  WPI_MOTOR_PACKAGE     edu.wpi.first.wpilibj.motorcontrol  org.wpilib.hardware.motor
  WPI_SAFETY_PACKAGE    edu.wpi.first.wpilibj               org.wpilib.hardware.motor
  WPI_SYSTEM_PACKAGE    edu.wpi.first.wpilibj               org.wpilib.system
  WPI_ALERT_PACKAGE     edu.wpi.first.wpilibj               org.wpilib.driverstation
  WPI_SENDABLE_PACKAGE  edu.wpi.first.util.sendable         org.wpilib.util.sendable
  WPI_DATALOG_PACKAGE   edu.wpi.first.util.datalog          org.wpilib.datalog
  WPI_UNITS_PACKAGE     edu.wpi.first.units                 org.wpilib.units
  # the motor interface's command and read-back, Java and C++
  WPI_SET               set                                 setThrottle
  WPI_GET               get                                 getThrottle
  WPI_CPP_SET           Set                                 SetThrottle
  WPI_CPP_GET           Get                                 GetThrottle
  # the clock: RobotController's microseconds, Timer's seconds
  WPI_TIME_MICROS       getFPGATime                         getMonotonicTime
  WPI_TIMESTAMP         getFPGATimestamp                    getMonotonicTimestamp
  WPI_CPP_TIME_MICROS   GetFPGATime                         GetMonotonicTime
  WPI_CPP_TIMESTAMP     GetFPGATimestamp                    GetMonotonicTimestamp
  # the alert's levels
  WPI_ALERT_TYPE        AlertType                           Level
  WPI_ALERT_ERROR       kError                              HIGH
  WPI_ALERT_WARNING     kWarning                            MEDIUM
  WPI_ALERT_INFO        kInfo                               LOW
  # the registry call that shows a motor in test mode
  WPI_REGISTRY_ADD      addLW                               add
  # C++ namespaces
  WPI_CPP_NS            frc                                 wpi
  WPI_CPP_SENDABLE_NS   wpi                                 wpi::util
  WPI_CPP_UNITS_NS      units                               wpi::units
  # what only 2026 has (stopMotor in the motor interface, the sendable's safe
  # state, the registry's addLW): its lines start with this, a comment in 2027
  WPI_2026_ONLY         ""                                  "// 2026 only: ")
orvex_season_values("" "${rows}")
set(WPI_SEASON ${ORVEX_PLATFORM})
