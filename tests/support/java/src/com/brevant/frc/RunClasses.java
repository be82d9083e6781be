package com.brevant.frc;

import static org.junit.platform.engine.discovery.DiscoverySelectors.selectClass;

import java.io.PrintWriter;
import org.junit.jupiter.engine.JupiterTestEngine;
import org.junit.platform.engine.TestExecutionResult;
import org.junit.platform.engine.support.descriptor.MethodSource;
import org.junit.platform.launcher.Launcher;
import org.junit.platform.launcher.TestExecutionListener;
import org.junit.platform.launcher.TestIdentifier;
import org.junit.platform.launcher.core.LauncherConfig;
import org.junit.platform.launcher.core.LauncherDiscoveryRequestBuilder;
import org.junit.platform.launcher.core.LauncherFactory;
import org.junit.platform.launcher.listeners.SummaryGeneratingListener;
import org.junit.platform.launcher.listeners.TestExecutionSummary;

/**
 * Runs the JUnit Jupiter test classes named as arguments in this virtual machine, printing each
 * test's outcome and the failures; exits with status 0 only if tests ran and none failed. The
 * JUnit console launcher does the same at several seconds more a start under an interpreting
 * ARM virtual machine, mostly parsing its options: this registers the Jupiter engine alone.
 */
public final class RunClasses {
  private RunClasses() {}

  public static void main(String[] classNames) {
    LauncherDiscoveryRequestBuilder request = LauncherDiscoveryRequestBuilder.request();
    for (String name : classNames) {
      request.selectors(selectClass(name));
    }
    Launcher launcher = LauncherFactory.create(LauncherConfig.builder()
        .enableTestEngineAutoRegistration(false)
        .addTestEngines(new JupiterTestEngine())
        .build());
    SummaryGeneratingListener summary = new SummaryGeneratingListener();
    launcher.execute(request.build(), summary, new Outcomes());
    TestExecutionSummary result = summary.getSummary();
    PrintWriter out = new PrintWriter(System.out, true);
    result.printFailuresTo(out, 25);
    result.printTo(out);
    boolean passed = result.getTestsFoundCount() > 0 && result.getTotalFailureCount() == 0;
    System.exit(passed ? 0 : 1);
  }

  /** One line a finished test: its outcome, class and name. */
  private static final class Outcomes implements TestExecutionListener {
    @Override
    public void executionFinished(TestIdentifier test, TestExecutionResult result) {
      if (test.isTest()) {
        String owner = test.getSource().filter(MethodSource.class::isInstance)
            .map(source -> ((MethodSource) source).getClassName()).orElse("");
        System.out.println(result.getStatus() + " " + owner + " " + test.getLegacyReportingName());
      }
    }
  }
}
