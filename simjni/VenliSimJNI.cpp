// Entry functions of com.brevant.frc.sim.VenliSim: the sensor board's inputs
// and presence, on the stand-in platform's I2C bus.
#include "com_brevant_frc_sim_VenliSim.h"
#include "sim/HalSimI2c.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_VenliSim_setInputVoltage(JNIEnv*, jclass,
                                                                         jint input,
                                                                         jdouble volts) {
  HalSim::I2c::setInputVoltage(input, volts);
}

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_VenliSim_setBoardPresent(JNIEnv*, jclass,
                                                                         jboolean present) {
  HalSim::I2c::setBoardPresent(present != JNI_FALSE);
}

}  // extern "C"
