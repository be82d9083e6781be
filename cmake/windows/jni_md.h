/* The machine-dependent part of jni.h for Windows x86-64. The JDK on the
 * build machine is the Linux one, whose jni_md.h describes an LP64 ELF
 * target; a Windows JVM expects these definitions instead. Windows is LLP64:
 * long has 32 bits, so jint is the 32-bit long and jlong a 64-bit integer. */
#ifndef ORVEX_WINDOWS_JNI_MD_H
#define ORVEX_WINDOWS_JNI_MD_H

#define JNIEXPORT __declspec(dllexport)
#define JNIIMPORT __declspec(dllimport)
#define JNICALL __stdcall

typedef long jint;
typedef long long jlong;
typedef signed char jbyte;

#endif
